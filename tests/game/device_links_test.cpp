// The promotion button and the safe-area shift on the headless platform.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "device/other_games_button.hpp"
#include "device/ui_shift.hpp"
#include "device_test_rig.hpp"
#include "engine/core/random.hpp"
#include "engine/ui/anchor.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/sprite.hpp"

namespace {

using devicetest::Headless;

// The promotion as the main menu holds it: a caption and a picture button under one object,
// built inactive so that the scene values are in place when it wakes.
struct Promotion {
    // The component is wired up while the root is still off, since waking is what makes it pick
    // and show an app from its label and button fields.
    Promotion() {
        root = engine::GameObject::Create("OtherGames");
        root->SetActive(false);
        caption = engine::GameObject::Create("Caption", &root->transform());
        // Starts off, so a test that later finds the caption on knows that the component turned it
        // on.
        caption->SetActive(false);
        engine::GameObject* picture = engine::GameObject::Create("Picture", &root->transform());
        sprite = picture->AddComponent<engine::ui::Sprite>();
        control = picture->AddComponent<engine::ui::Button>();
        component = root->AddComponent<OtherGamesButton>();
        component->label = caption;
        component->button = sprite;
        // A click travels by name: the button calls OnClickButton on the root, not on its own
        // object, so this string has to match the component's method.
        control->target = root;
        control->operation = "OnClickButton";
        root->SetActive(true);
    }
    // Looks at the whole chain of parents, so the picture counts as hidden both when it is off
    // itself and when only the root is.
    bool pictureShown() const { return sprite->gameObject().activeInHierarchy(); }

    engine::GameObject* root;
    engine::GameObject* caption;
    engine::ui::Sprite* sprite;
    engine::ui::Button* control;
    OtherGamesButton* component;
};

TEST(OtherGamesButton, ShowsANewOtherAppAtEachEnableAndOpensTheOneShown) {
    Headless h;
    std::map<std::string, std::string> packageOf;
    // Read from the settings that Headless has just installed, so the rig must exist before this
    // loop runs.
    for (const PromotedApp& app : GameSettingsFile::Get().promotion) packageOf[app.picture] = app.packageName;
    // Seeded before the promotion is built, because its first pick is made as it wakes. A fixed
    // seed gives the same 300 rounds on each run.
    engine::Random::Seed(20240611);
    Promotion p;
    EXPECT_TRUE(p.caption->activeSelf());

    std::set<std::string> shown;
    for (int round = 0; round < 300; ++round) {
        ASSERT_TRUE(p.pictureShown());
        const std::string picture = p.sprite->spriteName();
        ASSERT_NE(picture, "stars") << "this app itself is never promoted";
        // Checked before the lookup below, as operator[] would quietly add an empty package name
        // for an unknown picture.
        ASSERT_TRUE(packageOf.count(picture)) << picture;
        EXPECT_EQ(p.control->normalSprite, picture);
        p.control->Click();
        EXPECT_EQ(h.platform.LastOpenedUrl(), "market://details?id=" + packageOf[picture]);
        shown.insert(picture);

        p.root->SetActive(false);
        // Reads the picture's own flag, which turning off a parent leaves alone, so the component
        // must have switched it off itself.
        EXPECT_FALSE(p.sprite->gameObject().activeSelf());
        p.root->SetActive(true);
    }
    // The rig's settings list ten apps, and leaving out stars makes nine.
    EXPECT_EQ(shown.size(), 9u) << "every other app comes up";
}

TEST(OtherGamesButton, WithNothingToPromoteShowsNoPicture) {
    const struct {
        const char* settings;
        bool objectActive;
    } cases[] = {
        {"currentGameName = stars\n", false},                                       // no table: hidden
        {"currentGameName = stars\npromotion = stars, com.example.stars\n", true},  // only this app
    };
    for (const auto& c : cases) {
        Headless h(c.settings);
        Promotion p;
        EXPECT_EQ(p.root->activeSelf(), c.objectActive) << c.settings;
        // In the second case the root stays on, so here the picture itself has to be off.
        EXPECT_FALSE(p.pictureShown()) << c.settings;
        EXPECT_TRUE(p.caption->activeSelf()) << c.settings;
        // The handler is tried through the button and then directly, so the check holds even if a
        // hidden button passes no click on.
        p.control->Click();
        p.component->OnClickButton();
        EXPECT_TRUE(h.platform.OpenedUrls().empty()) << c.settings;
    }
}

TEST(UIShift, MovesTheAnchorOnlyOnAScreenWithACutOutOrWhenTesting) {
    const struct {
        int safeAreaBottom;
        bool isTest, shifted;
    } cases[] = {{0, false, false}, {0, true, true}, {40, false, true}, {40, true, true}};
    for (const auto& c : cases) {
        Headless h;
        // A cut-out of 40 gives the area {0, 40, 768, 984}, while 0 leaves the full 768 by 1024.
        h.platform.SetSafeArea({0, c.safeAreaBottom, 768, 1024 - c.safeAreaBottom});
        engine::GameObject* bar = engine::GameObject::Create("Bar");
        bar->SetActive(false);
        auto* anchor = bar->AddComponent<engine::ui::Anchor>();
        anchor->pixelOffset = {5, 6};
        auto* shift = bar->AddComponent<UIShift>();
        shift->isTest = c.isTest;
        shift->shift = {0, 60};
        bar->SetActive(true);
        h.e.StepFixed();
        // The shift replaces the anchor's offset and is not added to it: {5, 6} becomes {0, 60},
        // not {5, 66}.
        EXPECT_EQ(anchor->pixelOffset, c.shifted ? glm::vec2(0, 60) : glm::vec2(5, 6))
            << "bottom " << c.safeAreaBottom << " test " << c.isTest;
    }
}

}  // namespace
