#include "content/main_menu_panels.hpp"

#include <array>
#include <iterator>
#include <string>

#include "content/option_toggles.hpp"
#include "content/palette.hpp"
#include "content/promo_art.hpp"
#include "device/game_settings_file.hpp"
#include "device/other_games_button.hpp"
#include "device/privacy_policy.hpp"
#include "device/ui_shift.hpp"
#include "engine/ui/anchor.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/localized_label.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/ui_factory.hpp"
#include "menus/room_state_menu.hpp"
#include "scene/menu_effect.hpp"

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
constexpr float kHalfButton = 310.0f;
constexpr float kButtonHeight = 100.0f;
constexpr float kPanelDepth = -20.0f;  // in front of the title
constexpr float kContinueY = 390.0f;
// Pieces along the bottom edge move up by this much on screens with a cut-out there.
constexpr glm::vec2 kSafeAreaShift{0.0f, 64.0f};

struct Panel {
    GameObject* object = nullptr;
    MenuEffect* effect = nullptr;
};

Panel CreatePanel(Transform* parent, const char* name, bool shown, bool simple) {
    Panel panel;
    panel.object = engine::ui::CreateObject(name, parent);
    panel.object->transform().SetLocalPosition({0.0f, 0.0f, kPanelDepth});
    panel.effect = panel.object->AddComponent<MenuEffect>();
    panel.effect->isSimple = simple;
    panel.object->SetActive(shown);
    return panel;
}

// A card with its title at the top; returns the card's transform.
Transform* CreateTitledCard(const Panel& panel, const char* titleKey, float height, float centreY) {
    engine::ui::Sprite* card =
        engine::ui::CreateCard(&panel.object->transform(), "Card", {kCardWidth, height}, {0.0f, centreY});
    Transform* inside = &card->transform();
    const float top = height * 0.5f;
    engine::ui::CreateText(inside, "Heading", titleKey, {0.0f, top - 78.0f}, 58.0f, true);
    auto* rule = engine::ui::CreateObject("Underline", inside, {0.0f, top - 126.0f})->AddComponent<engine::ui::Sprite>();
    rule->SetShape(engine::ui::SpriteShape::Pill);
    rule->SetSize({140.0f, 8.0f});
    rule->SetColor(palette::Accent());
    return inside;
}

engine::ui::Button* Button(Transform* parent, const char* name, glm::vec2 size, Icon icon, const char* key,
                           ButtonStyle style, glm::vec2 at, GameObject* target, const char* operation) {
    // Half-width pills take a slightly smaller label, so "More Games" fits beside its icon.
    engine::ui::Theme theme;
    if (size.x < kWideButton * 0.6f) theme.buttonTextSize = 35.0f;
    return engine::ui::CreateButton(parent, ButtonSpec{name, size, icon, key, style}, at, target, operation, theme);
}

// The label of a localised text (read from the object: under an inactive parent the localised
// label has not found it yet).
engine::ui::Label* LabelOf(engine::ui::LocalizedLabel* text) { return text->gameObject().GetComponent<engine::ui::Label>(); }

// Pins an object to a side of the screen; on the bottom edge it also keeps clear of a cut-out.
void Pin(GameObject* object, AnchorSide side, glm::vec2 offset) {
    auto* anchor = object->AddComponent<engine::ui::Anchor>();
    anchor->side = side;
    anchor->uiOffset = offset;
    if (side == AnchorSide::Bottom) object->AddComponent<UIShift>()->shift = kSafeAreaShift;
}

// The round Back button in the top-left corner of a panel drawn over the rooms.
void CornerReturn(const Panel& panel, GameObject* target, const char* operation) {
    engine::ui::Button* back =
        Button(&panel.object->transform(), "Return", {112.0f, 112.0f}, Icon::Back, "", ButtonStyle::Round, {}, target, operation);
    Pin(&back->gameObject(), AnchorSide::TopLeft, {100.0f, -100.0f});
}

// A hint over the 3D scene, pinned to an edge.
void Hint(const Panel& panel, const char* key, AnchorSide side, float offset) {
    auto* hint = engine::ui::CreateText(&panel.object->transform(), "Hint", key, {}, 40.0f, false, 900.0f);
    LabelOf(hint)->SetShadow({0.0f, 0.0f, 0.0f, 0.6f});
    Pin(&hint->gameObject(), side, {0.0f, offset});
}

void PrivacyLink(Transform* parent, float y) {
    auto* text = engine::ui::CreateText(parent, "Privacy", "k_privacy", {0.0f, y}, 32.0f);
    LabelOf(text)->SetColor(engine::render::ColorFromHex(0xC9D6E3));
    GameObject* link = &text->gameObject();
    auto* underline = engine::ui::CreateObject("Underline", &link->transform(), {0.0f, -24.0f})->AddComponent<engine::ui::Sprite>();
    underline->SetShape(engine::ui::SpriteShape::Pill);
    underline->SetSize({200.0f, 3.0f});
    underline->SetColor(engine::render::ColorFromHex(0xC9D6E3, 0.7f));
    link->AddComponent<PrivacyPolicy>();
    auto* button = link->AddComponent<engine::ui::Button>();
    button->target = link;
    button->operation = "Open";
    button->hitSize = {320.0f, 70.0f};
}

MenuEffect* MainPanel(Transform* parent, GameObject* menu, GameObject*& continueButton) {
    const Panel panel = CreatePanel(parent, "Main Panel", true, false);
    // Between the title and the card, on its own: the way back into an interrupted match.
    continueButton = &Button(&panel.object->transform(), "Continue", {kWideButton, 124.0f}, Icon::Play, "k_continue",
                             ButtonStyle::Primary, {0.0f, kContinueY}, menu, "OnClickContinueGame")
                          ->gameObject();
    engine::ui::Sprite* card = engine::ui::CreateCard(&panel.object->transform(), "Card", {kCardWidth, 600.0f}, {0.0f, -10.0f});
    Transform* inside = &card->transform();
    const float left = -(kHalfButton * 0.5f + 5.0f), right = -left;
    Button(inside, "Start", {kWideButton, 124.0f}, Icon::Play, "k_start", ButtonStyle::Primary, {0.0f, 188.0f}, menu,
           "OnClickStartGameRoom");
    Button(inside, "Options", {kHalfButton, kButtonHeight}, Icon::Gear, "k_options", ButtonStyle::Secondary, {left, 50.0f},
           menu, "OnClickGameOption");
    Button(inside, "Language", {kHalfButton, kButtonHeight}, Icon::Flag, "k_language", ButtonStyle::Secondary,
           {right, 50.0f}, menu, "OnClickLanguageMenu");
    Button(inside, "Review", {kHalfButton, kButtonHeight}, Icon::Star, "k_review", ButtonStyle::Secondary, {left, -70.0f},
           menu, "OnClickReviewButton");
    Button(inside, "MoreGames", {kHalfButton, kButtonHeight}, Icon::Cube3D, "k_moreGames", ButtonStyle::Secondary,
           {right, -70.0f}, menu, "OnClickMoreGames");
    // The quit confirmation opens from the main panel, as the Escape key does.
    Button(inside, "Quit", {kWideButton, 92.0f}, Icon::Close, "k_exit", ButtonStyle::Secondary, {0.0f, -192.0f}, menu,
           "OnClickEscButton");
    PrivacyLink(&panel.object->transform(), -370.0f);
    return panel.effect;
}

MenuEffect* RoomsPanel(Transform* parent, GameObject* menu) {
    const Panel panel = CreatePanel(parent, "Rooms Panel", false, true);
    CornerReturn(panel, menu, "OnClickReturnFromGameRoomMenu");
    Hint(panel, "k_roomsTitle", AnchorSide::Bottom, 70.0f);
    return panel.effect;
}

RoomStateMenu* RoomPanel(Transform* parent, MenuEffect*& effect) {
    const Panel panel = CreatePanel(parent, "Room Panel", false, true);
    effect = panel.effect;
    auto* state = panel.object->AddComponent<RoomStateMenu>();
    CornerReturn(panel, panel.object, "OnClickReturnButton");
    engine::ui::Button* play = Button(&panel.object->transform(), "Play", {520.0f, 124.0f}, Icon::Play, "k_roomPlay",
                                      ButtonStyle::Primary, {}, panel.object, "OnClickPlayButton");
    Pin(&play->gameObject(), AnchorSide::Bottom, {0.0f, 120.0f});
    // Under the title, above the open room.
    Hint(panel, "k_roomHint", AnchorSide::Top, -282.0f);
    return state;
}

MainOptionMenu* OptionsPanel(Transform* parent, GameObject* menu, MenuEffect*& effect) {
    const Panel panel = CreatePanel(parent, "Options Panel", false, false);
    effect = panel.effect;
    Transform* card = CreateTitledCard(panel, "k_optionsTitle", 800.0f, -20.0f);
    MainOptionMenu* options =
        CreateOptionToggles(panel.object, card, {{0.0f, 190.0f}, 118.0f, {kWideButton, kButtonHeight}});
    Button(card, "Return", {kWideButton * 0.75f, kButtonHeight}, Icon::Back, "k_return", ButtonStyle::Primary,
           {0.0f, -320.0f}, menu, "OnClickReturnFromOptionMenu");
    return options;
}

// The mark of the language in use: a gold ring round its button and a check at its right end.
GameObject* CurrentLanguageMark(Transform* button, glm::vec2 size) {
    GameObject* mark = engine::ui::CreateObject("Current", button);
    auto* ring = engine::ui::CreateObject("Ring", &mark->transform())->AddComponent<engine::ui::Sprite>();
    ring->SetShape(engine::ui::SpriteShape::Pill);
    ring->SetSize(size + glm::vec2(18.0f));
    ring->SetColor(engine::render::Color(0.0f));
    ring->SetBorder(7.0f, palette::Accent());
    auto* check = engine::ui::CreateObject("Check", &mark->transform(), {size.x * 0.5f - size.y * 0.45f, 0.0f})
                      ->AddComponent<engine::ui::Sprite>();
    check->SetIcon(Icon::Check);
    check->SetSize(glm::vec2(size.y * 0.46f));
    check->SetColor(palette::Accent());
    mark->SetActive(false);
    return mark;
}

MenuEffect* LanguagePanel(Transform* parent, GameObject* menu, std::array<GameObject*, 3>& marks) {
    const Panel panel = CreatePanel(parent, "Language Panel", false, false);
    Transform* card = CreateTitledCard(panel, "k_languageTitle", 680.0f, -20.0f);
    struct Choice {
        const char* name;
        const char* key;
        const char* font;
        const char* operation;
    };
    const Choice choices[] = {{"English", "k_langEnglish", "English-SDF", "UseEnglish"},
                              {"ChineseT", "k_langChineseT", "ChineseT-SDF", "UseChineseT"},
                              {"ChineseS", "k_langChineseS", "ChineseS-SDF", "UseChineseS"}};
    float y = 120.0f;
    for (std::size_t k = 0; k < std::size(choices); ++k) {
        const Choice& choice = choices[k];
        const glm::vec2 size{kWideButton, kButtonHeight};
        engine::ui::Button* button =
            Button(card, choice.name, size, Icon::Flag, choice.key, ButtonStyle::Secondary, {0.0f, y}, menu, choice.operation);
        // Each language is named in its own script, whatever the interface language.
        button->transform().Find("Label")->gameObject().GetComponent<engine::ui::Label>()->SetFontName(choice.font);
        marks[k] = CurrentLanguageMark(&button->transform(), size);
        y -= 120.0f;
    }
    Button(card, "Return", {kWideButton * 0.75f, kButtonHeight}, Icon::Back, "k_return", ButtonStyle::Primary,
           {0.0f, -260.0f}, menu, "OnClickReturnFromOptionMenu");
    return panel.effect;
}

MenuEffect* QuitPanel(Transform* parent, GameObject* menu) {
    const Panel panel = CreatePanel(parent, "Quit Panel", false, false);
    Transform* card = CreateTitledCard(panel, "k_quitGameTitle", 500.0f, 0.0f);
    engine::ui::CreateText(card, "Question", "k_quitGameConfirm", {0.0f, 50.0f}, 42.0f, false, 560.0f);
    const float left = -(kHalfButton * 0.5f + 5.0f);
    Button(card, "Cancel", {kHalfButton, kButtonHeight}, Icon::Back, "k_cancel", ButtonStyle::Secondary, {left, -120.0f},
           menu, "CanelQuitGame");
    Button(card, "Confirm", {kHalfButton, kButtonHeight}, Icon::Check, "k_confirm", ButtonStyle::Primary, {-left, -120.0f},
           menu, "QuitGame");
    return panel.effect;
}

// The promotion strip: a caption beside the promoted app's picture. Built inactive, as its
// component reads its fields when it wakes.
GameObject* OtherGames(Transform* parent) {
    std::vector<std::string> pictures;
    for (const PromotedApp& app : GameSettingsFile::Get().promotion) pictures.push_back(app.picture);
    promo_art::RegisterPictures(pictures);

    GameObject* object = engine::ui::CreateObject("OtherGames", parent);
    object->SetActive(false);
    Pin(object, AnchorSide::Bottom, {0.0f, 120.0f});
    auto* strip = engine::ui::CreateObject("Strip", &object->transform())->AddComponent<engine::ui::Sprite>();
    strip->SetShape(engine::ui::SpriteShape::Pill);
    strip->SetSize({560.0f, 150.0f});
    strip->SetColor(engine::render::ColorFromHex(0x0B1522, 0.55f));
    strip->SetBorder(2.0f, engine::render::ColorFromHex(0xE8B04B, 0.4f));

    auto* caption = engine::ui::CreateText(&object->transform(), "Caption", "k_otherGames", {60.0f, 0.0f}, 34.0f, false, 360.0f);
    GameObject* picture = engine::ui::CreateObject("Picture", &object->transform(), {-190.0f, 0.0f});
    auto* sprite = picture->AddComponent<engine::ui::Sprite>();
    sprite->SetSize({118.0f, 118.0f});
    auto* button = picture->AddComponent<engine::ui::Button>();
    button->target = object;
    button->operation = "OnClickButton";

    auto* promotion = object->AddComponent<OtherGamesButton>();
    promotion->label = &caption->gameObject();
    promotion->button = sprite;
    return object;
}

}  // namespace

MainMenuPanels BuildMainMenuPanels(GameObject* menuUI) {
    Transform* parent = &menuUI->transform();
    MainMenuPanels panels;
    panels.otherGames = OtherGames(parent);
    panels.main = MainPanel(parent, menuUI, panels.continueButton);
    panels.rooms = RoomsPanel(parent, menuUI);
    panels.roomState = RoomPanel(parent, panels.room);
    panels.optionMenu = OptionsPanel(parent, menuUI, panels.options);
    panels.language = LanguagePanel(parent, menuUI, panels.languageMarks);
    panels.quit = QuitPanel(parent, menuUI);
    return panels;
}

}  // namespace content
