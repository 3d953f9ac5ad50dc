#include "content/game_interface.hpp"

#include <string>

#include <glm/common.hpp>

#include "content/option_toggles.hpp"
#include "content/palette.hpp"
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
using engine::ui::ButtonSpec;
using engine::ui::ButtonStyle;
using engine::ui::Icon;

constexpr float kBarWidth = 1120.0f;
constexpr float kBarHeight = 190.0f;
constexpr float kTokenGap = 78.0f;     // between resting seat tokens
constexpr float kTokenRowRight = -110.0f;  // the last token's place; the row grows leftwards
constexpr float kTokenSize = 1.6f;     // a token's size before the seat label's scale (40 on the bar)
constexpr float kTokenScale = 40.0f;
constexpr float kPanelDepth = -20.0f;  // cards in front of the bar
constexpr float kResultsWidth = 640.0f;  // room for the place, the seat's token and its turns
constexpr float kMedalSize = 100.0f;
constexpr float kMedalRim = 5.0f;
constexpr float kOrdinalSize = 30.0f;

GameObject* BarButton(Transform* bar, const char* name, Icon icon, const char* key, int slot) {
    const float x = (static_cast<float>(slot) - 2.0f) * 204.0f;
    return &engine::ui::CreateButton(bar, ButtonSpec{name, {188.0f, 150.0f}, icon, key, ButtonStyle::BarItem}, {x, 0.0f})
                ->gameObject();
}

// A seat's token: a small glossy-looking disc in the seat's colour, kTokenSize across before
// the seat label's animation scales it.
GameObject* SeatToken(Transform* slot, int seat) {
    GameObject* token = engine::GameObject::Create("Seat " + std::to_string(seat) + " Label", slot);
    token->transform().SetLocalScale(glm::vec3(kTokenScale));
    auto* disc = token->AddComponent<engine::ui::Sprite>();
    disc->SetShape(engine::ui::SpriteShape::Pill);
    disc->SetSize({kTokenSize, kTokenSize});
    const auto color = palette::Seat(seat);
    disc->SetGradient(glm::mix(color, engine::render::Color(1.0f), 0.35f), color * 0.85f);
    disc->SetBorder(0.1f, palette::TextOutline());
    return token;
}

GameObject* SeatTokens(Transform* gameMenuUI, const std::array<bool, 6>& seated, InterfaceParts& parts) {
    // The row stands on the bar's top edge and is drawn before the bar (interface objects draw
    // in hierarchy order), so the bar and its buttons cover a resting token's lower half: it
    // peeks out above the bar and never hides a button; the seat to move rises clear of it.
    // It stands left of the middle, under the star's lower-left arm, so a raised token never
    // covers the board's bottom tip.
    GameObject* row = engine::ui::CreateObject("Seat Labels", gameMenuUI);
    auto* anchor = row->AddComponent<engine::ui::Anchor>();
    anchor->side = engine::ui::AnchorSide::Bottom;
    anchor->uiOffset = {kTokenRowRight, kBarHeight - 6.0f};
    anchor->Apply();
    int count = 0;
    for (bool s : seated) count += s ? 1 : 0;
    int k = 0;
    for (int seat = 0; seat < 6; ++seat) {
        if (!seated[static_cast<std::size_t>(seat)]) continue;
        const float x = static_cast<float>(k++ - (count - 1)) * kTokenGap;
        GameObject* slot = engine::ui::CreateObject("Seat " + std::to_string(seat), &row->transform(), {x, 0.0f});
        parts.seatLabels[static_cast<std::size_t>(seat)] = SeatToken(&slot->transform(), seat);
    }
    return row;
}

GameObject* MessageLine(Transform* parent) {
    GameObject* line = engine::ui::CreateObject("Message", parent);
    auto* anchor = line->AddComponent<engine::ui::Anchor>();
    anchor->side = engine::ui::AnchorSide::Top;
    anchor->uiOffset = {0.0f, -150.0f};
    auto* label = line->AddComponent<engine::ui::Label>();
    label->SetFontSize(64.0f);
    label->SetBold(true);
    label->SetOutline(palette::TextOutline(), 0.08f);
    label->SetShadow({0.0f, 0.0f, 0.0f, 0.5f});
    return line;
}

GameObject* Panel(Transform* parent, const char* name, glm::vec2 size, const char* titleKey) {
    engine::ui::Sprite* card = engine::ui::CreateCard(parent, name, size);
    card->transform().SetLocalPosition({0.0f, 60.0f, kPanelDepth});
    engine::ui::CreateText(&card->transform(), "Title", titleKey, {0.0f, size.y * 0.5f - 80.0f}, 60.0f, true);
    return &card->gameObject();
}

GameObject* PanelButton(GameObject* panel, const char* name, Icon icon, const char* key, ButtonStyle style, float y) {
    return &engine::ui::CreateButton(&panel->transform(), ButtonSpec{name, {440.0f, 104.0f}, icon, key, style},
                                     {0.0f, y})
                ->gameObject();
}

void OptionAndQuitPanels(Transform* parent, InterfaceParts& parts) {
    parts.optionPanel = Panel(parent, "Options Panel", {640.0f, 940.0f}, "k_optionsTitle");
    CreateOptionToggles(parts.optionPanel, &parts.optionPanel->transform(), {{0.0f, 270.0f}, 115.0f, {540.0f, 100.0f}});
    // Under the long-jump switch: a change waits for the next turn.
    engine::ui::CreateText(&parts.optionPanel->transform(), "Rule Note", "k_longJumpNextTurn", {0.0f, -168.0f}, 28.0f,
                           false, 580.0f);
    parts.optionBackButton = PanelButton(parts.optionPanel, "Back", Icon::Back, "k_back", ButtonStyle::Primary, -270.0f);
    parts.optionQuitButton = PanelButton(parts.optionPanel, "Leave", Icon::Close, "k_quit", ButtonStyle::Secondary, -390.0f);

    parts.quitPanel = Panel(parent, "Quit Panel", {620.0f, 500.0f}, "k_quitTitle");
    engine::ui::CreateText(&parts.quitPanel->transform(), "Question", "k_quitConfirm", {0.0f, 50.0f}, 40.0f, false, 520.0f);
    parts.quitConfirmButton = PanelButton(parts.quitPanel, "Yes", Icon::Check, "k_yes", ButtonStyle::Primary, -70.0f);
    parts.quitBackButton = PanelButton(parts.quitPanel, "No", Icon::Back, "k_no", ButtonStyle::Secondary, -190.0f);
}

GameObject* StepText() {
    GameObject* object = engine::GameObject::Create("Turns");
    auto* label = object->AddComponent<engine::ui::Label>();
    label->SetFontSize(46.0f);
    label->SetAlignment(engine::render::TextAlign::Left);
    label->SetOutline(palette::TextOutline(), 0.07f);
    return object;
}

// A finishing place on the results panel: its ordinal ("1st", "第1名"), on a medal for the
// first three.
GameObject* PlaceBadge(Transform* parent, int place) {
    GameObject* badge = engine::ui::CreateObject("Place " + std::to_string(place), parent);
    const bool medalled = place <= 3;
    if (medalled) {
        auto* medal = engine::ui::CreateObject("Medal", &badge->transform())->AddComponent<engine::ui::Sprite>();
        medal->SetShape(engine::ui::SpriteShape::Pill);
        medal->SetSize({kMedalSize, kMedalSize});
        const auto metal = palette::Medal(place);
        medal->SetGradient(glm::mix(metal, engine::render::Color(1.0f), 0.45f), metal * 0.8f);
        medal->SetBorder(kMedalRim, metal * 0.55f);
        medal->SetShadow(engine::ui::SpriteShadow{{0.0f, 0.0f, 0.0f, 0.4f}, {0.0f, -4.0f}, 8.0f});
    }
    auto* text = engine::ui::CreateText(&badge->transform(), "Ordinal", "k_place" + std::to_string(place),
                                        {0.0f, 0.0f}, kOrdinalSize, true);
    auto* label = text->gameObject().GetComponent<engine::ui::Label>();
    if (medalled) {
        label->SetColor(palette::TextOutline());
        label->SetOutline(palette::TextOutline(), 0.0f);
    } else {
        label->SetOutline(palette::TextOutline(), 0.07f);
    }
    return badge;
}

// The results hide the bar and the seat row; each token comes back in its row of the panel.
void ResultsPanel(Transform* parent, GameObject* bar, GameObject* seatRow, InterfaceParts& parts) {
    parts.resultsPanel = engine::ui::CreateObject("Results Panel", parent, {0.0f, 80.0f});
    parts.resultsPanel->transform().SetLocalPosition({0.0f, 80.0f, kPanelDepth});
    parts.resultsBackground = engine::ui::CreateCard(&parts.resultsPanel->transform(), "Card", {kResultsWidth, 400.0f});
    parts.resultsTitle = engine::ui::CreateText(&parts.resultsPanel->transform(), "Title", "k_resultsTitle", {0.0f, 0.0f},
                                                60.0f, true)
                             ->gameObject()
                             .GetComponent<engine::ui::Label>();
    parts.resultsConfirmButton =
        &engine::ui::CreateButton(&parts.resultsPanel->transform(),
                                  ButtonSpec{"OK", {360.0f, 100.0f}, Icon::Check, "k_ok", ButtonStyle::Primary}, {0.0f, 0.0f})
             ->gameObject();
    parts.resultsBar = {bar, seatRow};
    parts.resultsLabelTemplate = StepText;
    parts.resultsPlaceBadge = PlaceBadge;
}

}  // namespace

InterfaceParts BuildGameInterface(Transform* gameMenuUI, const std::array<bool, 6>& seated) {
    InterfaceParts parts;
    GameObject* seatRow = SeatTokens(gameMenuUI, seated, parts);
    engine::ui::Sprite* bar = engine::ui::CreateBottomBar(gameMenuUI, "Bar", kBarWidth, kBarHeight);
    Transform* barTransform = &bar->transform();
    parts.finishButton = BarButton(barTransform, "Finish", Icon::Check, "k_btnFinish", 0);
    parts.undoButton = BarButton(barTransform, "Undo", Icon::Undo, "k_btnUndo", 1);
    parts.passButton = BarButton(barTransform, "Pass", Icon::Pass, "k_btnPass", 2);
    parts.homeViewButton = BarButton(barTransform, "Home View", Icon::Home, "k_btnHome", 3);
    parts.optionButton = BarButton(barTransform, "Options", Icon::Gear, "k_btnOptions", 4);
    parts.barPosition = &engine::ui::CreateObject("Bar Top", barTransform, {0.0f, kBarHeight * 0.5f})->transform();
    parts.messageLabel = MessageLine(gameMenuUI);
    OptionAndQuitPanels(gameMenuUI, parts);
    ResultsPanel(gameMenuUI, &bar->gameObject(), seatRow, parts);
    return parts;
}

}  // namespace content
