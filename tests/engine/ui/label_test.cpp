/*
 * Checks labels from the key of a caption to the lines drawn on screen: looking up text, switching
 * language and font, and wrapping to a width. The caption tests change a key or the language and
 * compare what the label then shows. The wrapping tests call the wrap function directly, with
 * limits measured from the same font, so they do not depend on fixed glyph widths.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/runtime/renderable.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/localized_label.hpp"
#include "engine/ui/text_wrap.hpp"
#include "ui_fixture.hpp"

namespace engine::ui {
namespace {

using testing::UiTest;

// Splits at line feeds and keeps empty lines in between. Empty text gives no lines at all, so
// check the count before taking the first or last.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class LabelTest : public UiTest {
protected:
    // Sets the key before the caption has seen a frame; the tests then step the engine once before
    // they read the text.
    LocalizedLabel* MakeCaption(const std::string& key) {
        GameObject* o = GameObject::Create("Caption", &MakeRoot()->transform());
        auto* caption = o->AddComponent<LocalizedLabel>();
        caption->key = key;
        return caption;
    }
};

TEST_F(LabelTest, ACaptionShowsItsKeysTextAndAMissingKeyShowsTheKey) {
    LocalizedLabel* caption = MakeCaption("k_btnUndo");
    engine_.StepFixed();
    EXPECT_EQ(caption->label()->text(), "Undo");
    // The options panel changes the key and sends "OnLocalize": the text follows at once.
    caption->key = "k_noSuchKey";
    caption->gameObject().SendMessage("OnLocalize");
    EXPECT_EQ(caption->label()->text(), "k_noSuchKey");
    // The label draws what it shows.
    EXPECT_EQ(caption->gameObject().GetComponent<TextMesh>()->text(), "k_noSuchKey");
}

TEST_F(LabelTest, SwitchingTheLanguageRelocalisesTextsAndFonts) {
    LocalizedLabel* caption = MakeCaption("k_btnUndo");
    GameObject* titleObject = GameObject::Create("Title", &caption->transform());
    auto* title = titleObject->AddComponent<LocalizedLabel>();
    title->key = "k_title";
    title->label()->SetBold(true);
    engine_.StepFixed();
    EXPECT_EQ(caption->label()->ResolvedFontName(), "English-SDF");
    EXPECT_EQ(title->label()->ResolvedFontName(), "English-SDF-Bold");

    struct Case {
        const char* language;
        const char* undo;
        const char* title;
        const char* font;
    };
    // The test starts out in English, so English comes last, where it is a real switch back.
    for (const Case& c : {Case{"Chinese-T", "悔棋", "跳棋", "ChineseT-SDF"}, Case{"Chinese-S", "悔棋", "跳棋", "ChineseS-SDF"},
                          Case{"English", "Undo", "Sternhalma", "English-SDF"}}) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(Localization::Shared().SetLanguage(c.language));
        engine_.StepFixed();
        EXPECT_EQ(caption->label()->text(), c.undo);
        EXPECT_EQ(title->label()->text(), c.title);
        EXPECT_EQ(caption->label()->ResolvedFontName(), c.font);
        EXPECT_EQ(title->label()->ResolvedFontName(), std::string(c.font) + "-Bold");
        const TextMesh* mesh = caption->gameObject().GetComponent<TextMesh>();
        ASSERT_NE(mesh->font(), nullptr);
        EXPECT_EQ(mesh->font()->Name(), c.font);
        // Holds for English as well: the character has to be found through English-SDF too.
        EXPECT_NE(mesh->font()->Find(U'棋'), nullptr);
        EXPECT_GT(caption->label()->width(), 0.0f);
    }
}

TEST_F(LabelTest, AHiddenCaptionLooksItsTextUpWhenShownAgain) {
    LocalizedLabel* caption = MakeCaption("k_btnUndo");
    engine_.StepFixed();
    caption->gameObject().SetActive(false);
    Localization::Shared().SetLanguage("Chinese-S");
    engine_.StepFixed();
    caption->gameObject().SetActive(true);
    // No step comes between showing the caption and this check, so the new text must be looked up
    // as it becomes active.
    EXPECT_EQ(caption->label()->text(), "悔棋");
}

TEST_F(LabelTest, WrapsLinesToTheMaximumWidthAndReportsItsSize) {
    GameObject* o = GameObject::Create("Paragraph", &MakeRoot()->transform());
    auto* label = o->AddComponent<Label>();
    label->SetFontSize(40);
    label->SetMaxWidth(400);
    label->SetText("Move all ten of your balls into the opposite corner of the star");
    const std::vector<std::string> lines = Lines(label->shownText());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(label->lineCount(), static_cast<int>(lines.size()));
    EXPECT_LE(label->width(), 400.0f);
    // The lower bound catches wrapping that breaks far too early, which the upper bound alone
    // would let pass.
    EXPECT_GT(label->width(), 300.0f);
    for (const std::string& line : lines) {
        EXPECT_NE(line.front(), ' ');
        EXPECT_NE(line.back(), ' ');
    }
    // Nothing but the breaks changed.
    std::string joined;
    for (const std::string& line : lines) joined += (joined.empty() ? "" : " ") + line;
    // Each break stands in place of one space, so joining the lines with spaces must give the
    // original text back.
    EXPECT_EQ(joined, label->text());
    EXPECT_EQ(label->bounds().max.x - label->bounds().min.x, label->width());
}

class TextWrap : public UiTest {
protected:
    std::shared_ptr<render::SdfFont> Font(const char* name) {
        // The characters are handed over before the font is loaded, and the Chinese test confirms
        // that 視 is there before it measures anything.
        RenderSystem::Get().fonts().AddCharacters("一二三四五六七，視角");
        return RenderSystem::Get().fonts().Load(name);
    }
    // Measures at the size the text is wrapped at, so that limits and results can be compared.
    float Width(const render::SdfFont& font, const std::string& line, float size) {
        render::TextOptions options;
        options.fontSize = size;
        return render::MeasureText(font, line, options).width;
    }
};

TEST_F(TextWrap, BreaksLatinBetweenWordsAndSplitsOnlyWordsLongerThanALine) {
    auto font = Font("English-SDF");
    ASSERT_NE(font, nullptr);
    const float size = 10.0f;
    // The extra 0.5 keeps rounding from pushing out the very text the limit was measured from.
    const float limit = Width(*font, "jumping over", size) + 0.5f;
    EXPECT_EQ(WrapText(*font, "jumping over the ball", {size, 0.0f, limit}), "jumping over\nthe ball");
    // Breaks already in the text stay, the empty line included, and so do double spaces within a
    // line that fits.
    EXPECT_EQ(WrapText(*font, "one\n\ntwo  three", {size, 0.0f, limit}), "one\n\ntwo  three");
    // A limit of 0 means no wrapping.
    EXPECT_EQ(WrapText(*font, "anything at all", {size, 0.0f, 0.0f}), "anything at all");
    // The long word is about twice the limit, so it has to be split inside, while ok still moves
    // to a line of its own as a whole word.
    const std::string wrapped = WrapText(*font, "Sternhalmasternhalma ok", {size, 0.0f, Width(*font, "Sternhalma", size) + 0.5f});
    for (const std::string& line : Lines(wrapped)) EXPECT_LE(Width(*font, line, size), Width(*font, "Sternhalma", size) + 0.5f);
    EXPECT_EQ(Lines(wrapped).back(), "ok");
}

TEST_F(TextWrap, BreaksChineseBetweenCharactersButNeverBeforeClosingPunctuation) {
    auto font = Font("ChineseT-SDF");
    ASSERT_NE(font, nullptr);
    ASSERT_NE(font->Find(U'視'), nullptr);
    const float size = 10.0f;
    const float threeChars = Width(*font, "一二三", size) + 0.5f;
    // Seven characters at three to a line give 3, 3 and 1.
    EXPECT_EQ(WrapText(*font, "一二三四五六七", {size, 0.0f, threeChars}), "一二三\n四五六\n七");
    // The comma would start the second line: it stays with the character before it.
    EXPECT_EQ(WrapText(*font, "一二三，四五", {size, 0.0f, threeChars}), "一二\n三，四\n五");
    // Latin inside Chinese keeps its word whole.
    EXPECT_EQ(WrapText(*font, "一二3D視角", {size, 0.0f, threeChars}), "一二\n3D視\n角");
}

}  // namespace
}  // namespace engine::ui
