#pragma once
// The match's hand: holds the one lifted ball, follows it every frame, and carries the trail a
// jumping ball draws behind it.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

class BallControl;

class PlayerPickup : public engine::Component {
public:
    void Update() override;

    void PickUp(BallControl* ball);
    void ReleaseBall();
    // Starts a trail at the lifted ball whose points stay visible for trailTime seconds.
    void CreateTrail(float trailTime);
    // Lets go of the trails: they stay where they are while the hand follows the ball on.
    void ReleaseTrail();

    engine::Template trailTemplate;
    BallControl* pickupedBall = nullptr;
    // The trail object created last; it may have removed itself once faded.
    engine::ObjectRef trail;

private:
    void FollowBall();
};
