/*
 * Builds the main menu's object tree under one parent and hands back the pieces that other code
 * has to reach. BuildMainMenuPanels passes a single MainMenuParts through one builder per panel,
 * and each builder fills in its own share. The panels lie on top of one another and only the main
 * one starts active, so moving between them is a matter of switching objects on and off. No click
 * handlers are attached here; the buttons are returned in the parts instead. Small helpers for
 * panels, cards, buttons and pinning keep sizes and positions consistent.
 */
#include "content/main_menu_panels.hpp"

#include <iterator>
#include <string>
#include <vector>

#include "content/option_toggles.hpp"
#include "content/palette.hpp"
#include "content/promo_art.hpp"
#include "content/text_underline.hpp"
#include "content/when_first_shown.hpp"
#include "device/game_settings_file.hpp"
#include "device/ui_shift.hpp"
#include "engine/ui/anchor.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/localized_label.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/ui_factory.hpp"

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::ui::AnchorSide;
using engine::ui::ButtonSpec;
using engine::ui::ButtonStyle;
using engine::ui::Icon;

constexpr float kCardWidth = 740.0f;
constexpr float kWideButton = 630.0f;
// Two halves with a 10-unit gap are as wide as one wide button: 310 + 10 + 310 = 630. Change one
// width and the rows of a card no longer line up.
constexpr float kHalfButton = 310.0f;
constexpr float kButtonHeight = 100.0f;
constexpr float kPanelDepth = -20.0f;  // in front of the title
constexpr float kContinueY = 390.0f;
// Pieces along the bottom edge move up by this much on screens with a cut-out there.
constexpr glm::vec2 kSafeAreaShift{0.0f, 64.0f};

// A hidden panel is switched off before its children are added, so everything built inside it
// starts out under an inactive parent. Code that needs a sibling component at build time must
// fetch it from the object, as LabelOf does.
GameObject* CreatePanel(Transform* parent, const char* name, bool shown) {
    GameObject* panel = engine::ui::CreateObject(name, parent);
    panel->transform().SetLocalPosition({0.0f, 0.0f, kPanelDepth});
    panel->SetActive(shown);
    return panel;
}

// A card with its title at the top; returns the card's transform.
Transform* CreateTitledCard(GameObject* panel, const char* titleKey, float height, float centreY) {
    engine::ui::Sprite* card =
        engine::ui::CreateCard(&panel->transform(), "Card", {kCardWidth, height}, {0.0f, centreY});
    Transform* inside = &card->transform();
    // Positions inside a card are measured from its centre, so the title is placed from the top
    // edge: a card 800 high has its top at 400, the heading at 322 and the rule at 274.
    const float top = height * 0.5f;
    engine::ui::CreateText(inside, "Heading", titleKey, {0.0f, top - 78.0f}, 58.0f, true);
    auto* rule = engine::ui::CreateObject("Underline", inside, {0.0f, top - 126.0f})->AddComponent<engine::ui::Sprite>();
    rule->SetShape(engine::ui::SpriteShape::Pill);
    rule->SetSize({140.0f, 8.0f});
    rule->SetColor(palette::Accent());
    return inside;
}

// Wraps the toolkit's button call and returns the object rather than the component, since the
// parts and Pin work with objects. A button that Pin will place can pass {} for `at`.
GameObject* Button(Transform* parent, const char* name, glm::vec2 size, Icon icon, const char* key, ButtonStyle style,
                   glm::vec2 at) {
    // Half-width pills take a slightly smaller label, so "More Games" fits beside its icon.
    engine::ui::Theme theme;
    // The limit is 378 units, so the 310-wide halves get the smaller text while the 472.5-wide
    // Return and the 520-wide Play keep the theme's size.
    if (size.x < kWideButton * 0.6f) theme.buttonTextSize = 35.0f;
    return &engine::ui::CreateButton(parent, ButtonSpec{name, size, icon, key, style}, at, nullptr, "", theme)->gameObject();
}

// The label of a localised text (read from the object: under an inactive parent the localised
// label has not found it yet).
engine::ui::Label* LabelOf(engine::ui::LocalizedLabel* text) { return text->gameObject().GetComponent<engine::ui::Label>(); }

// Pins an object to a side of the screen; on the bottom edge it also keeps clear of a cut-out.
void Pin(GameObject* object, AnchorSide side, glm::vec2 offset) {
    // The anchor decides the position from here on, so callers create the object at the origin and
    // give their distance from the edge as `offset`: negative y moves down from the top, positive
    // y up from the bottom.
    auto* anchor = object->AddComponent<engine::ui::Anchor>();
    anchor->side = side;
    anchor->uiOffset = offset;
    if (side == AnchorSide::Bottom) object->AddComponent<UIShift>()->shift = kSafeAreaShift;
}

// The round Back button in the top-left corner of a panel drawn over the rooms.
GameObject* CornerReturn(GameObject* panel) {
    // The key is empty because the round button shows only its icon.
    GameObject* back = Button(&panel->transform(), "Return", {112.0f, 112.0f}, Icon::Back, "", ButtonStyle::Round, {});
    Pin(back, AnchorSide::TopLeft, {100.0f, -100.0f});
    return back;
}

// A hint over the 3D scene, pinned to an edge.
void Hint(GameObject* panel, const char* key, AnchorSide side, float offset) {
    // The shadow keeps the text readable over whatever part of the scene lies behind it, as these
    // panels have no card.
    auto* hint = engine::ui::CreateText(&panel->transform(), "Hint", key, {}, 40.0f, false, 900.0f);
    LabelOf(hint)->SetShadow({0.0f, 0.0f, 0.0f, 0.6f});
    Pin(&hint->gameObject(), side, {0.0f, offset});
}

// The text object is itself the button, and the rule is its child, so moving or hiding the link
// takes both along.
GameObject* PrivacyLink(Transform* parent, float y) {
    auto* text = engine::ui::CreateText(parent, "Privacy", "k_privacy", {0.0f, y}, 32.0f);
    LabelOf(text)->SetColor(engine::render::ColorFromHex(0xC9D6E3));
    GameObject* link = &text->gameObject();
    GameObject* rule = engine::ui::CreateObject("Underline", &link->transform(), {0.0f, -24.0f});
    auto* underline = rule->AddComponent<engine::ui::Sprite>();
    underline->SetShape(engine::ui::SpriteShape::Pill);
    underline->SetSize({200.0f, 3.0f});
    underline->SetColor(engine::render::ColorFromHex(0xC9D6E3, 0.7f));
    rule->AddComponent<TextUnderline>();
    // The hit area is set by hand because the letters are only 32 units tall; at 70 units high it
    // also takes in the rule 24 units below the text.
    link->AddComponent<engine::ui::Button>()->hitSize = {320.0f, 70.0f};
    return link;
}

// The stack from top to bottom is Continue, the card, then the privacy link. Continue spans 328 to
// 452 and the card -310 to 290, which leaves 38 units between them; the link sits 60 units below
// the card.
void MainPanel(Transform* parent, MainMenuParts& parts) {
    GameObject* panel = parts.mainPanel = CreatePanel(parent, "Main Panel", true);
    // Between the title and the card, on its own: the way back into an interrupted match.
    parts.continueButton = Button(&panel->transform(), "Continue", {kWideButton, 124.0f}, Icon::Play, "k_continue",
                                  ButtonStyle::Primary, {0.0f, kContinueY});
    engine::ui::Sprite* card = engine::ui::CreateCard(&panel->transform(), "Card", {kCardWidth, 600.0f}, {0.0f, -10.0f});
    Transform* inside = &card->transform();
    // Centres of the two columns: -(155 + 5) = -160 and 160, so the halves cover -315 to -5 and 5
    // to 315, flush with the wide buttons above and below.
    const float left = -(kHalfButton * 0.5f + 5.0f), right = -left;
    const glm::vec2 half{kHalfButton, kButtonHeight};
    parts.startButton =
        Button(inside, "Start", {kWideButton, 124.0f}, Icon::Play, "k_start", ButtonStyle::Primary, {0.0f, 188.0f});
    // The rows leave 20 to 26 units between them: Start ends at 126, this row covers 0 to 100, the
    // next -120 to -20, and Quit begins at -146. A taller button needs the rows below it moved.
    parts.optionsButton = Button(inside, "Options", half, Icon::Gear, "k_options", ButtonStyle::Secondary, {left, 50.0f});
    parts.languageButton =
        Button(inside, "Language", half, Icon::Flag, "k_language", ButtonStyle::Secondary, {right, 50.0f});
    parts.reviewButton = Button(inside, "Review", half, Icon::Star, "k_review", ButtonStyle::Secondary, {left, -70.0f});
    parts.moreGamesButton =
        Button(inside, "MoreGames", half, Icon::Cube3D, "k_moreGames", ButtonStyle::Secondary, {right, -70.0f});
    parts.quitButton =
        Button(inside, "Quit", {kWideButton, 92.0f}, Icon::Close, "k_exit", ButtonStyle::Secondary, {0.0f, -192.0f});
    parts.privacyLink = PrivacyLink(&panel->transform(), -370.0f);
}

// There is no card here, only pieces along the edges, so the rooms behind stay in view.
void RoomsPanel(Transform* parent, MainMenuParts& parts) {
    GameObject* panel = parts.roomsPanel = CreatePanel(parent, "Rooms Panel", false);
    parts.roomsReturnButton = CornerReturn(panel);
    Hint(panel, "k_roomsTitle", AnchorSide::Bottom, 70.0f);
}

void RoomPanel(Transform* parent, MainMenuParts& parts) {
    GameObject* panel = parts.roomPanel = CreatePanel(parent, "Room Panel", false);
    parts.roomReturnButton = CornerReturn(panel);
    parts.playButton =
        Button(&panel->transform(), "Play", {520.0f, 124.0f}, Icon::Play, "k_roomPlay", ButtonStyle::Primary, {});
    // Play was created at the origin; this gives it its place and the shift for a cut-out.
    Pin(parts.playButton, AnchorSide::Bottom, {0.0f, 120.0f});
    // Under the title, above the open room.
    Hint(panel, "k_roomHint", AnchorSide::Top, -282.0f);
}

void OptionsPanel(Transform* parent, MainMenuParts& parts) {
    GameObject* panel = parts.optionsPanel = CreatePanel(parent, "Options Panel", false);
    Transform* card = CreateTitledCard(panel, "k_optionsTitle", 800.0f, -20.0f);
    CreateOptionToggles(panel, card, {{0.0f, 190.0f}, 118.0f, {kWideButton, kButtonHeight}});
    // The card's bottom edge is at -400 and this button ends at -370, so a shorter card would need
    // it moved up.
    parts.optionsReturnButton = Button(card, "Return", {kWideButton * 0.75f, kButtonHeight}, Icon::Back, "k_return",
                                       ButtonStyle::Primary, {0.0f, -320.0f});
}

// The mark of the language in use: a gold ring round its button and a check at its right end.
GameObject* CurrentLanguageMark(Transform* button, glm::vec2 size) {
    // Ring and check share one parent, so a single SetActive shows or hides the whole mark. It
    // starts hidden, and its visibility is left to whoever holds languageMarks.
    GameObject* mark = engine::ui::CreateObject("Current", button);
    auto* ring = engine::ui::CreateObject("Ring", &mark->transform())->AddComponent<engine::ui::Sprite>();
    ring->SetShape(engine::ui::SpriteShape::Pill);
    // Nine units larger on each side than the button, so the border shows round its edge; the fill
    // is fully transparent and leaves the button visible.
    ring->SetSize(size + glm::vec2(18.0f));
    ring->SetColor(engine::render::Color(0.0f));
    ring->SetBorder(7.0f, palette::Accent());
    // For a 630 by 100 button the check is centred at 315 - 45 = 270 and is 46 wide, so it ends at
    // 293, inside the pill's right end.
    auto* check = engine::ui::CreateObject("Check", &mark->transform(), {size.x * 0.5f - size.y * 0.45f, 0.0f})
                      ->AddComponent<engine::ui::Sprite>();
    check->SetIcon(Icon::Check);
    check->SetSize(glm::vec2(size.y * 0.46f));
    check->SetColor(palette::Accent());
    mark->SetActive(false);
    return mark;
}

void LanguagePanel(Transform* parent, MainMenuParts& parts) {
    GameObject* panel = parts.languagePanel = CreatePanel(parent, "Language Panel", false);
    Transform* card = CreateTitledCard(panel, "k_languageTitle", 680.0f, -20.0f);
    struct Choice {
        const char* name;
        const char* key;
        const char* font;
    };
    // The order matters beyond the layout: a language's position here is its index in both
    // languageButtons and languageMarks, so code using those arrays must agree with it.
    const Choice choices[] = {{"English", "k_langEnglish", "English-SDF"},
                              {"ChineseT", "k_langChineseT", "ChineseT-SDF"},
                              {"ChineseS", "k_langChineseS", "ChineseS-SDF"}};
    // The buttons land at 120, 0 and -120, leaving 20 units between them; a further language would
    // run into Return at -260 unless the card grew.
    float y = 120.0f;
    for (std::size_t k = 0; k < std::size(choices); ++k) {
        const Choice& choice = choices[k];
        const glm::vec2 size{kWideButton, kButtonHeight};
        GameObject* button = Button(card, choice.name, size, Icon::Flag, choice.key, ButtonStyle::Secondary, {0.0f, y});
        // Each language is named in its own script, whatever the interface language; its face is
        // loaded when the panel is first opened.
        GameObject& labelObject = button->transform().Find("Label")->gameObject();
        auto* label = labelObject.GetComponent<engine::ui::Label>();
        // The callback runs after this loop has ended, so it takes copies of two pointers and no
        // reference to `choice`. The font name is a string literal and stays valid; the label
        // belongs to the same object as the callback's component.
        labelObject.AddComponent<WhenFirstShown>([label, font = choice.font] { label->SetFontName(font); });
        parts.languageButtons[k] = button;
        parts.languageMarks[k] = CurrentLanguageMark(&button->transform(), size);
        y -= 120.0f;
    }
    parts.languageReturnButton = Button(card, "Return", {kWideButton * 0.75f, kButtonHeight}, Icon::Back, "k_return",
                                        ButtonStyle::Primary, {0.0f, -260.0f});
}

void QuitPanel(Transform* parent, MainMenuParts& parts) {
    GameObject* panel = parts.quitPanel = CreatePanel(parent, "Quit Panel", false);
    Transform* card = CreateTitledCard(panel, "k_quitGameTitle", 500.0f, 0.0f);
    engine::ui::CreateText(card, "Question", "k_quitGameConfirm", {0.0f, 50.0f}, 42.0f, false, 560.0f);
    // The same column centres as on the main card, -160 and 160, with Cancel on the left and the
    // primary-styled Confirm on the right.
    const float left = -(kHalfButton * 0.5f + 5.0f);
    const glm::vec2 half{kHalfButton, kButtonHeight};
    parts.quitCancelButton = Button(card, "Cancel", half, Icon::Back, "k_cancel", ButtonStyle::Secondary, {left, -120.0f});
    parts.quitConfirmButton = Button(card, "Confirm", half, Icon::Check, "k_confirm", ButtonStyle::Primary, {-left, -120.0f});
}

// The promotion strip: a caption beside the promoted app's picture. Built inactive, as its
// behaviour reads its fields when it wakes.
void OtherGames(Transform* parent, MainMenuParts& parts) {
    std::vector<std::string> pictures;
    // With no promoted apps the list is empty, yet the strip is still built, so the parts it fills
    // are set either way.
    for (const PromotedApp& app : GameSettingsFile::Get().promotion) pictures.push_back(app.picture);
    promo_art::RegisterPictures(pictures);

    GameObject* object = parts.otherGames = engine::ui::CreateObject("OtherGames", parent);
    object->SetActive(false);
    // Being pinned to the bottom, the strip also gets the shift that clears a cut-out.
    Pin(object, AnchorSide::Bottom, {0.0f, 120.0f});
    auto* strip = engine::ui::CreateObject("Strip", &object->transform())->AddComponent<engine::ui::Sprite>();
    strip->SetShape(engine::ui::SpriteShape::Pill);
    strip->SetSize({560.0f, 150.0f});
    strip->SetColor(engine::render::ColorFromHex(0x0B1522, 0.55f));
    strip->SetBorder(2.0f, engine::render::ColorFromHex(0xE8B04B, 0.4f));

    auto* caption = engine::ui::CreateText(&object->transform(), "Caption", "k_otherGames", {60.0f, 0.0f}, 34.0f, false, 360.0f);
    parts.otherGamesCaption = &caption->gameObject();
    // The picture covers -249 to -131 across, within the strip's left end at -280, and leaves 16
    // units above and below. Only its size is set here, not which picture it shows.
    GameObject* picture = engine::ui::CreateObject("Picture", &object->transform(), {-190.0f, 0.0f});
    parts.otherGamesPicture = picture->AddComponent<engine::ui::Sprite>();
    parts.otherGamesPicture->SetSize({118.0f, 118.0f});
}

}  // namespace

// The strip comes first and gets no kPanelDepth of its own, unlike the panels, which are set
// forward. The returned parts refer to objects that live under `menuUI`.
MainMenuParts BuildMainMenuPanels(Transform* menuUI) {
    MainMenuParts parts;
    OtherGames(menuUI, parts);
    MainPanel(menuUI, parts);
    RoomsPanel(menuUI, parts);
    RoomPanel(menuUI, parts);
    OptionsPanel(menuUI, parts);
    LanguagePanel(menuUI, parts);
    QuitPanel(menuUI, parts);
    return parts;
}

}  // namespace content
