#pragma once
// The process-wide holder of the game's settings: four stored on/off switches and the seat
// configuration of the next match. Switches are stored with an inverted sense: the stored 0,
// or no stored value, means on; 1 means off.
#include <array>
#include <optional>
#include <string>

#include "board/game_define.hpp"
#include "board/jump_rule_source.hpp"
#include "board/saved_match.hpp"
#include "engine/core/component.hpp"

class GameStateManager : public engine::Component, public GameDefine::JumpRuleSource {
public:
    static GameStateManager* share();
    static GameStateManager* Setup() { return share(); }

    void Awake() override;

    bool MuiscState() const { return _music; }
    void SetMuiscState(bool on) { Store("MuiscState", _music, on); }
    bool SoundState() const { return _sound; }
    void SetSoundState(bool on) { Store("SoundState", _sound, on); }
    bool Full3DViewState() const { return _view; }
    void SetFull3DViewState(bool on) { Store("Full3DViewState", _view, on); }
    bool LongJumpState() const { return _LongJump; }
    void SetLongJumpState(bool on) { Store("LongJumpState", _LongJump, on); }

    bool LongJumpEnabled() const override { return _LongJump; }

    void ConfigPlayer(const std::array<int, 6>& playersState);
    void ConfigPlayer(int color, int number);

    int numberOfPlayer() const;
    int firstHumanPlayer() const;

    // The next match goes on from `match`: its seats become the configuration, and the match
    // controller takes the match once (TakeResumedMatch) instead of opening a new one.
    void ResumeMatch(const GameDefine::SavedMatch& match);
    std::optional<GameDefine::SavedMatch> TakeResumedMatch();

    std::array<GameDefine::PlayerInfo, 6> players{};

private:
    static bool ReadSwitch(const char* key);
    static void Store(const char* key, bool& field, bool on);

    bool _music = true;
    bool _sound = true;
    bool _view = true;
    bool _LongJump = true;
    std::optional<GameDefine::SavedMatch> resumedMatch_;
};
