/*
 * Draws a random promoted app whenever the component is enabled and puts its picture on the
 * button. The constructor copies the table, so settings installed later are not seen by an
 * existing component. The drawn row stays in index, which ties the picture shown to the store page
 * a tap opens.
 */
#include "device/other_games_button.hpp"

#include <algorithm>

#include "device/device_call_manager.hpp"
#include "device/game_settings_file.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/sprite.hpp"

OtherGamesButton::OtherGamesButton() {
    const BuildSettings& settings = GameSettingsFile::Get();
    for (const PromotedApp& app : settings.promotion) gameLink.push_back({app.picture, app.packageName});
    currentGameName = settings.currentGameName;
    Expose("OnClickButton", &OtherGamesButton::OnClickButton);
}

void OtherGamesButton::Awake() {
    if (gameLink.empty()) gameObject().SetActive(false);
    if (label) label->SetActive(true);
}

void OtherGamesButton::OnEnable() { UpdateButton(); }

void OtherGamesButton::OnDisable() { SetButtonShown(false); }

void OtherGamesButton::OnClickButton() { OpenLink(index); }

void OtherGamesButton::OpenLink(int linkIndex) {
    // Also catches the -1 that UpdateButton leaves when there is nothing to promote, so a click
    // then does nothing.
    if (linkIndex < 0 || linkIndex >= static_cast<int>(gameLink.size())) return;
    DeviceCallManager::share()->OpenOtherGameLink(gameLink[linkIndex][1]);
}

void OtherGamesButton::UpdateButton() {
    // A table of this app alone would never end the draw: show nothing instead.
    if (!HasPromotableRow()) {
        index = -1;
        SetButtonShown(false);
        return;
    }
    const int rows = static_cast<int>(gameLink.size());
    // Draws again while the row is this app's own; the check above guarantees that another row
    // exists to end the loop.
    do {
        index = engine::Random::Range(0, rows);
    } while (gameLink[index][0] == currentGameName);

    if (!button) return;
    SetButtonShown(true);
    const std::string& picture = gameLink[index][0];
    button->SetSpriteName(picture);
    // The UI button holds a picture name of its own, so both are given the same one.
    if (auto* control = button->gameObject().GetComponent<engine::ui::Button>()) control->normalSprite = picture;
}

bool OtherGamesButton::HasPromotableRow() const {
    return std::any_of(gameLink.begin(), gameLink.end(),
                       [this](const auto& row) { return row[0] != currentGameName; });
}

void OtherGamesButton::SetButtonShown(bool shown) {
    if (button) button->gameObject().SetActive(shown);
}
