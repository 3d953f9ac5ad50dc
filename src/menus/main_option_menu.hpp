#pragma once
// The options panel: four toggle buttons (music, sound effects, full 3D view, long-jump rule),
// each captioned with its switch's state in the interface language. A press flips the switch
// in the settings store, which stores it at once, updates the caption and sends
// "OnOptionsChanged" up the panel's ancestors, so that a screen acting on the switches (the
// match's interface) applies the change at once. The match's in-game options panel uses the
// same component.
//
// The captions are scene values; set them before the panel is first shown, since the
// component reads the switches when it is created. The buttons reach it by the names of the
// four OnClick operations.
#include <string>

#include "engine/core/component.hpp"

namespace engine::ui {
class LocalizedLabel;
}
class GameStateManager;

class MainOptionMenu : public engine::Component {
public:
    MainOptionMenu();
    void Awake() override;

    // Caption keys: the on-key when `state` is true, the off-key otherwise.
    void ChangeMusic(bool state);
    void ChangeSound(bool state);
    void ChangeView(bool state);
    void ChangeLongJumpRule(bool state);

    // Bound to the buttons: flip the switch, then show its new state.
    void OnClickMuiscButton();
    void OnClickSoundButton();
    void OnClickChangeViewButton();
    void OnClickChangeLongJumpRuleButton();

    // Scene values.
    engine::ui::LocalizedLabel* MusicKey = nullptr;
    engine::ui::LocalizedLabel* SoundKey = nullptr;
    engine::ui::LocalizedLabel* ViewKey = nullptr;
    engine::ui::LocalizedLabel* ruleKey = nullptr;

    GameStateManager* gameState = nullptr;

private:
    void AnnounceChange();
    static void ShowCaption(engine::ui::LocalizedLabel* caption, bool state, const char* onKey, const char* offKey);
};
