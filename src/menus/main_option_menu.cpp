/*
 * Keeps four captions in step with four switches that live in GameStateManager; no copy of a
 * switch is held here. Awake fetches the store and shows its values, and the click handlers depend
 * on that pointer. A click writes the opposite value, refreshes the caption and announces the
 * change last, so a receiver finds the store already updated.
 */
#include "menus/main_option_menu.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/localized_label.hpp"
#include "menus/game_state_manager.hpp"

MainOptionMenu::MainOptionMenu() {
    // These strings are what the buttons are bound to, so their spelling must match the bindings
    // exactly.
    Expose("OnClickMuiscButton", &MainOptionMenu::OnClickMuiscButton);
    Expose("OnClickSoundButton", &MainOptionMenu::OnClickSoundButton);
    Expose("OnClickChangeViewButton", &MainOptionMenu::OnClickChangeViewButton);
    Expose("OnClickChangeLongJumpRuleButton", &MainOptionMenu::OnClickChangeLongJumpRuleButton);
}

void MainOptionMenu::Awake() {
    gameState = GameStateManager::share();
    ChangeMusic(gameState->MuiscState());
    ChangeSound(gameState->SoundState());
    ChangeView(gameState->Full3DViewState());
    ChangeLongJumpRule(gameState->LongJumpState());
}

void MainOptionMenu::ShowCaption(engine::ui::LocalizedLabel* caption, bool state, const char* onKey,
                                 const char* offKey) {
    // A panel may leave out a caption; its switch still flips and is still announced.
    if (!caption) return;
    caption->key = state ? onKey : offKey;
    // Sent after the key is set, so a handler of this message finds the new key.
    caption->gameObject().SendMessage("OnLocalize");
}

void MainOptionMenu::ChangeMusic(bool state) { ShowCaption(MusicKey, state, "k_musicOn", "k_musicOff"); }
void MainOptionMenu::ChangeSound(bool state) { ShowCaption(SoundKey, state, "k_soundOn", "k_soundOff"); }
void MainOptionMenu::ChangeView(bool state) { ShowCaption(ViewKey, state, "k_3dViewOn", "k_3dViewOff"); }
void MainOptionMenu::ChangeLongJumpRule(bool state) { ShowCaption(ruleKey, state, "k_longJump", "k_noLongJump"); }

void MainOptionMenu::OnClickMuiscButton() {
    gameState->SetMuiscState(!gameState->MuiscState());
    // The value is read back so the caption shows what the store holds: starting from true, the
    // store is given false and the caption gets k_musicOff.
    ChangeMusic(gameState->MuiscState());
    AnnounceChange();
}

void MainOptionMenu::OnClickSoundButton() {
    gameState->SetSoundState(!gameState->SoundState());
    ChangeSound(gameState->SoundState());
    AnnounceChange();
}

void MainOptionMenu::OnClickChangeViewButton() {
    gameState->SetFull3DViewState(!gameState->Full3DViewState());
    ChangeView(gameState->Full3DViewState());
    AnnounceChange();
}

void MainOptionMenu::OnClickChangeLongJumpRuleButton() {
    gameState->SetLongJumpState(!gameState->LongJumpState());
    ChangeLongJumpRule(gameState->LongJumpState());
    AnnounceChange();
}

void MainOptionMenu::AnnounceChange() { gameObject().SendMessageUpwards("OnOptionsChanged"); }
