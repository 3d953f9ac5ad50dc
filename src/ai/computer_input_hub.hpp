#pragma once
// The match's input hub as the computer player drives it: it picks a ball and then each hole
// of its path, as a person taps them, and waits while a ball is under way.
#include "board/game_define.hpp"

class ComputerInputHub {
public:
    virtual void ComputerSelectBall(GameDefine::Location location) = 0;
    virtual void ComputerSelectHole(GameDefine::Location location) = 0;
    virtual bool isBallMoving() const = 0;

protected:
    ~ComputerInputHub() = default;
};
