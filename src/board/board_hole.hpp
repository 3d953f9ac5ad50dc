#pragma once
// What the board needs to know of a hole object: where it is on the grid and in the board's space.
// The scene's hole component implements it; headless play uses LatticeHole.
#include "board/game_define.hpp"

namespace GameDefine {

// A position relative to the board object (the scene converts it to its own vector type).
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend bool operator==(const Vec3&, const Vec3&) = default;
};

class BoardHole {
public:
    virtual ~BoardHole() = default;
    virtual Location HoleLocation() const = 0;
    // Where a ball standing on this hole is placed, relative to the board object.
    virtual Vec3 LocalPosition() const = 0;
};

}  // namespace GameDefine
