#pragma once
// The ribbon a jumping ball leaves: in the ball's colour, lighter and wide at the ball, narrowing
// and fading out behind it. The trail object removes itself once its ribbon has faded.
#include "engine/core/object.hpp"
#include "engine/render/trail.hpp"

namespace content::trail_art {

engine::render::TrailStyle TrailStyleFor(int seat);

// A trail object named "Trail" with an autodestructing TrailRenderer styled for `seat`.
engine::GameObject* CreateTrail(int seat);

}  // namespace content::trail_art
