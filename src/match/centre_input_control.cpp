#include "match/centre_input_control.hpp"

#include "scene/ball_control.hpp"
#include "scene/create_board.hpp"

CentreInputControl::CentreInputControl() {
    Expose<BallControl*>("OnClick", [this](BallControl* ball) { OnClick(ball); });
    Expose<BaseHole*>("OnClick", [this](BaseHole* hole) { OnClick(hole); });
}

void CentreInputControl::OnClick(BallControl* ball) {
    // While an undo's return flight runs no move has been made, yet the ball is still under way.
    if (!match.canSelectBall() || ballisMoving) return;
    match.selectBall(ball->location);
}

void CentreInputControl::RemoteSelectBall(GameDefine::Location location) { match.selectBall(location); }

void CentreInputControl::ComputerSelectBall(GameDefine::Location location) { match.selectBall(location); }

void CentreInputControl::OnClick(BaseHole* hole) {
    if (ballisMoving) return;
    RemoteSelectHole(hole->location);
}

void CentreInputControl::RemoteSelectHole(GameDefine::Location location) {
    ballisMoving = true;
    // Only a move sequence clears the flag, so a command that starts none must clear it here.
    if (!match.selectHole(location)) ballisMoving = false;
}

void CentreInputControl::ComputerSelectHole(GameDefine::Location location) { RemoteSelectHole(location); }

void CentreInputControl::UndoMovement() {
    if (ballisMoving || !match.canUndoMovement()) return;
    ballisMoving = true;
    match.undoMovement();
}

void CentreInputControl::RemoteUndoMovement() { match.undoMovement(); }

void CentreInputControl::PlayerEndTurn() {
    if (ballisMoving) return;
    match.endTurn();
}

void CentreInputControl::RemotePlayerEndTurn() { match.endTurn(); }

void CentreInputControl::PlayerPassTurn() {
    if (ballisMoving) return;
    RemotePlayerPassTurn();
}

void CentreInputControl::RemotePlayerPassTurn() { match.passTurn(); }
