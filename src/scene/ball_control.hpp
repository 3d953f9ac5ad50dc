#pragma once
// One ball on the board: its seat colour and hole, the lifted look (a highlight layer), its
// pick collider, the end of its move tween, and a tap forwarded up the hierarchy as "OnClick".
#include "board/game_define.hpp"
#include "engine/core/component.hpp"

namespace engine {
class SphereCollider;
}

class BallControl : public engine::Component {
public:
    // Colour of a ball that belongs to no seat and can never be selected.
    static constexpr int displayOnlyColor = 10;

    BallControl();
    // Takes the object's layer and sphere collider as they are when the ball is created, so a
    // template sets its layer and adds its collider before this component.
    void Awake() override;

    void Selected();
    void UnSelect();
    void ReadyForTouch(bool state);
    void MoveFinished() { isFinishedMove = true; }
    void OnUserClickScreen();

    int ballColor = 0;
    GameDefine::Location location;
    bool isFinishedMove = false;
    int selectedLayer = 0;
    int originalLayer = 0;
    engine::SphereCollider* touchCollider = nullptr;
};
