/*
 * Lays out the results panel by arithmetic on one row height, step, with y falling from half the
 * background's height. SetNumberOfPlayer must come first: it sizes the background and leaves
 * topLine, from which AddPlayerResult works out the row of each later call. Rows follow the order
 * of those calls through playerCount, not the value of place.
 */
#include "scene/game_complete_menu.hpp"

#include <string>

#include "engine/tween/tween.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/localization.hpp"
#include "engine/ui/sprite.hpp"
#include "scene/player_label_action.hpp"
#include "scene/player_ui_label.hpp"

namespace {

constexpr glm::vec3 kSeatLabelScale{60.0f, 60.0f, 60.0f};
constexpr float kSeatLabelX = -105.0f;
constexpr float kSeatLabelZ = -50.0f;
constexpr float kStepTextX = 90.0f;
constexpr int kStepTextDrop = 15;
constexpr int kTopLineDrop = 15;
constexpr float kPlaceX = -235.0f;

}  // namespace

void GameCompleteMenu::Awake() {
    for (engine::GameObject* decoration : bar) {
        if (decoration) decoration->SetActive(false);
    }
}

void GameCompleteMenu::SetNumberOfPlayer(int number) {
    if (!background) return;
    // With 4 seats and a step of 110 the height is 110 * 6 + 55 = 715, base is 357 - 36 = 321, the
    // title sits at 285, the button at -265 and topLine at 306. The extra rows leave room for the
    // title and the button.
    background->SetHeight(static_cast<float>(step * (number + 2) + step / 2));
    const int height = static_cast<int>(background->height());
    const int base = height / 2 - step / 3;
    if (title) title->transform().SetLocalPosition({0.0f, static_cast<float>(base - step / 3), 0.0f});
    if (confirmButton) {
        confirmButton->transform().SetLocalPosition(
            {0.0f, static_cast<float>(base - step / 3 - step * (number + 1)), 0.0f});
    }
    topLine = base - kTopLineDrop;
}

void GameCompleteMenu::AddPlayerResult(int color, int number, int place) {
    // Counted before use, so the first row is one whole step under topLine: 306 - 110 = 196, then
    // 86.
    playerCount += 1;
    const int rowY = topLine - playerCount * step;

    if (playerUI && color >= 0 && color < static_cast<int>(playerUI->players.size())) {
        if (PlayerLabelAction* seat = playerUI->players[static_cast<std::size_t>(color)]) {
            engine::GameObject* seatObject = &seat->gameObject();
            engine::TweenSystem::Get().Stop(seatObject);  // it belongs to the panel now, not the bar
            seatObject->transform().SetParent(&transform(), false);
            seatObject->transform().SetLocalPosition({kSeatLabelX, static_cast<float>(rowY), kSeatLabelZ});
            seatObject->transform().SetLocalScale(kSeatLabelScale);
        }
    }

    if (place > 0 && placeBadge) {
        if (engine::GameObject* badge = placeBadge(&transform(), place)) {
            badge->transform().SetLocalPosition({kPlaceX, static_cast<float>(rowY), 0.0f});
        }
    }

    engine::GameObject* text = engine::Instantiate(labelTemplate, &transform());
    if (!text) return;
    text->transform().SetLocalScale(glm::vec3(1.0f));
    text->transform().SetLocalPosition({kStepTextX, static_cast<float>(rowY - kStepTextDrop), 0.0f});
    auto* label = text->GetComponent<engine::ui::Label>();
    // The template's Label may sit on a child; true extends the search to inactive ones.
    if (!label) label = text->GetComponentInChildren<engine::ui::Label>(true);
    if (label) label->SetText(std::to_string(number) + " " + engine::Localization::Shared().Get("k_step"));
}
