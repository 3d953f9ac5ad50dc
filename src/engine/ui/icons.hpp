#pragma once
// Simple drawn icons for buttons: each is a shape given by its signed distance, painted white
// on transparent so a sprite tints it to any colour.
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/render/image.hpp"

namespace engine::ui {

enum class Icon {
    None,
    Check,    // finish the turn
    Undo,     // curved arrow back
    Pass,     // skip forward
    Home,     // home view
    Gear,     // options
    Music,
    Sound,
    Cube3D,   // full 3D view
    Jump,     // a hop over a ball
    Flag,     // language
    Star,     // five points
    Star6,    // six points, the board's shape
    Back,     // arrow left
    Close,    // a cross
    Play,     // a triangle
};

// The icon's name as written in content ("check", "undo", ...); "" for None.
std::string_view IconName(Icon icon);

// Signed distance from the point to the icon's shape in the icon's own box, which spans
// [-1, 1] on both axes with y up: negative inside.
float IconDistance(Icon icon, glm::vec2 point);

// The icon painted white over `size` x `size` pixels, edges smoothed over one pixel; parts
// meant as a lighter fill (the cube's top face) are painted half transparent.
render::Image IconImage(Icon icon, int size);

}  // namespace engine::ui
