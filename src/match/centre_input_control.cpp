#include "match/centre_input_control.hpp"

#include "match/board_control.hpp"
#include "scene/ball_control.hpp"
#include "scene/create_board.hpp"

CentreInputControl::CentreInputControl() {
    Expose<BallControl*>("OnClick", [this](BallControl* ball) { OnClick(ball); });
    Expose<BaseHole*>("OnClick", [this](BaseHole* hole) { OnClick(hole); });
}

void CentreInputControl::Awake() { board = gameObject().GetComponent<BoardControl>(); }

void CentreInputControl::OnClick(BallControl* ball) {
    // While an undo's return flight runs no move has been made, yet the ball is still under way.
    if (board->movingCount != 0 || ballisMoving) return;
    board->RemoteSelectBall(ball->location);
}

void CentreInputControl::RemoteSelectBall(GameDefine::Location location) { board->RemoteSelectBall(location); }

void CentreInputControl::ComputerSelectBall(GameDefine::Location location) { board->RemoteSelectBall(location); }

void CentreInputControl::OnClick(BaseHole* hole) {
    if (ballisMoving) return;
    RemoteSelectHole(hole->location);
}

void CentreInputControl::RemoteSelectHole(GameDefine::Location location) {
    ballisMoving = true;
    // Only a move sequence clears the flag, so a command that starts none must clear it here.
    if (!board->RemoteSelectHole(location)) ballisMoving = false;
}

void CentreInputControl::ComputerSelectHole(GameDefine::Location location) { RemoteSelectHole(location); }

void CentreInputControl::UndoMovement() {
    if (ballisMoving || !board->CanUndoMovement()) return;
    ballisMoving = true;
    board->UndoMovement();
}

void CentreInputControl::RemoteUndoMovement() { board->UndoMovement(); }

void CentreInputControl::PlayerEndTurn() {
    if (ballisMoving) return;
    board->PlayerEndTurn();
}

void CentreInputControl::RemotePlayerEndTurn() { board->PlayerEndTurn(); }

void CentreInputControl::PlayerPassTurn() {
    if (ballisMoving) return;
    RemotePlayerPassTurn();
}

void CentreInputControl::RemotePlayerPassTurn() { board->PlayerPassTurn(); }
