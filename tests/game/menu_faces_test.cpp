// The main menu's faces of other languages, in the real menu: a start loads none of them (the
// Chinese titles and the language panel's Chinese names wait until they are first shown), and
// once shown they are drawn in their own faces and laid out like the English title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/label.hpp"
#include "game/menus_fixture.hpp"

namespace {

class MenuFaces : public menutest::MenuTest {
protected:
    MenuFaces() : MenuTest(menutest::MenuArt::Real) {}

    // Every label of the menu, shown or hidden.
    std::vector<engine::ui::Label*> Labels() {
        std::vector<engine::ui::Label*> labels;
        engine().world().ForEachComponent([&labels](engine::Component& c) {
            if (auto* label = dynamic_cast<engine::ui::Label*>(&c)) labels.push_back(label);
        });
        return labels;
    }
    // The labels set to draw in a Chinese face.
    std::vector<std::string> ChineseFaces() {
        std::vector<std::string> faces;
        for (const engine::ui::Label* label : Labels()) {
            if (label->fontName().rfind("Chinese", 0) == 0) faces.push_back(label->fontName());
        }
        return faces;
    }
    // The shown label whose text is `text`; fails the test when there is none.
    engine::ui::Label* Shown(const std::string& text) {
        for (engine::ui::Label* label : Labels()) {
            if (label->text() == text && label->gameObject().activeInHierarchy()) return label;
        }
        ADD_FAILURE() << "no shown label says " << text;
        return nullptr;
    }
    // The title's emblem lies left of its name and the two are centred together.
    static void ExpectTitleLaidOut(const engine::ui::Label& name) {
        const engine::Transform* title = name.transform().parent();
        const float emblemX = title->Find("Emblem")->localPosition().x;
        const float nameX = name.transform().localPosition().x;
        EXPECT_GT(name.width(), 0.0f);
        EXPECT_LT(emblemX, nameX - name.width() * 0.5f);
        const float emblemHalf = 66.0f;  // the emblem's half size, UI units
        EXPECT_NEAR(emblemX - emblemHalf, -(nameX + name.width() * 0.5f), 1.0f);
    }
};

TEST_F(MenuFaces, OtherLanguagesFacesWaitUntilShownAndAreLaidOutThen) {
    Start();
    EXPECT_EQ(ChineseFaces(), std::vector<std::string>{});
    ExpectTitleLaidOut(*Shown("Sternhalma"));

    Press("Language");
    Wait(0.5);
    EXPECT_EQ(ChineseFaces(), (std::vector<std::string>{"ChineseT-SDF", "ChineseS-SDF"}));

    Press("ChineseT");
    Wait(0.5);
    engine::ui::Label* title = Shown("跳棋");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->fontName(), "ChineseT-SDF-Bold");
    ExpectTitleLaidOut(*title);
}

}  // namespace
