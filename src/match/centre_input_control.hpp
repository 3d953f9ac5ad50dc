#pragma once
// The one entry point of every command that changes the match: taps on balls and holes, the
// turn buttons, the automatic end of a finished person's turn and the computer player's
// choices. It refuses commands that would overlap a ball in flight and forwards the rest to
// the match controller. Guarded entries serve this device's input, Computer entries the
// computer player, Remote entries take no guard.
#include "ai/computer_input_hub.hpp"
#include "board/game_define.hpp"
#include "engine/core/component.hpp"

class BallControl;
class BaseHole;
class BoardControl;

class CentreInputControl : public engine::Component, public ComputerInputHub {
public:
    CentreInputControl();
    void Awake() override;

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
    BoardControl* board = nullptr;
    // A ball is under way: set when a move or undo is accepted, cleared when it has arrived.
    bool ballisMoving = false;
};
