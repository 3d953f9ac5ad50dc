#pragma once
// The one entry point of every command that changes the match: taps on balls and holes, the
// turn buttons, the automatic end of a finished person's turn and the computer player's
// choices. It refuses commands that would overlap a ball in flight and passes the rest on to
// the match through the commands the scene's wiring gives it, so it needs nothing of the match
// controller itself. Guarded entries serve this device's input, Computer entries the computer
// player, Remote entries take no guard.
#include <functional>

#include "ai/computer_input_hub.hpp"
#include "board/game_define.hpp"
#include "engine/core/component.hpp"

class BallControl;
class BaseHole;

class CentreInputControl : public engine::Component, public ComputerInputHub {
public:
    // What the match does with an accepted command, and what the guards ask of it.
    struct MatchCommands {
        std::function<void(GameDefine::Location)> selectBall;
        // Whether a move started.
        std::function<bool(GameDefine::Location)> selectHole;
        std::function<void()> undoMovement;
        std::function<void()> endTurn;
        std::function<void()> passTurn;
        // No move made yet this turn.
        std::function<bool()> canSelectBall;
        // Exactly one move made this turn.
        std::function<bool()> canUndoMovement;
    };

    CentreInputControl();

    void OnClick(BallControl* ball);
    void RemoteSelectBall(GameDefine::Location location);
    void ComputerSelectBall(GameDefine::Location location) override;

    void OnClick(BaseHole* hole);
    void RemoteSelectHole(GameDefine::Location location);
    void ComputerSelectHole(GameDefine::Location location) override;

    void UndoMovement();
    void RemoteUndoMovement();
    void PlayerEndTurn();
    void RemotePlayerEndTurn();
    void PlayerPassTurn();
    void RemotePlayerPassTurn();
    void BallStopMoving() { ballisMoving = false; }
    void RemoteBallStopMoving() { ballisMoving = false; }

    bool isBallMoving() const override { return ballisMoving; }

    bool isNotNetworkMode = true;
    // Scene value.
    MatchCommands match;
    // A ball is under way: set when a move or undo is accepted, cleared when it has arrived.
    bool ballisMoving = false;
};
