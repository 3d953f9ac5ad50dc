#pragma once
// The ribbon a jumping ball leaves: in the ball's colour, lighter and wide at the ball, narrowing
// and fading out behind it. The trail object removes itself once its ribbon has faded.
#include <functional>

#include "engine/core/object.hpp"
#include "engine/render/trail.hpp"

namespace content::trail_art {

engine::render::TrailStyle TrailStyleFor(int seat);

// A trail object named "Trail" with an autodestructing TrailRenderer styled for `seat`.
engine::GameObject* CreateTrail(int seat);

// A trail template that asks `seatOfLiftedBall` for the colour each time it makes a trail.
engine::Template TrailTemplate(std::function<int()> seatOfLiftedBall);

}  // namespace content::trail_art
