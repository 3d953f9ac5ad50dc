#pragma once
// The fingers on the screen in one frame, and the measures the camera gestures need:
// average movement, pinch scale and twist angle, each from the previous frame to this one.
//
// Positions are drawable pixels, origin bottom-left, y up. The twist is counter-clockwise
// positive as seen on the screen (the usual mathematical sense with y up).
#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/input.hpp"

namespace engine::input {

// Ids of the fingers the mouse stands in for (touch fingers count up from 0).
inline constexpr int kMouseFingerId = -1;
inline constexpr int kSimulatedFingerId = -2;

struct Finger {
    int id = 0;
    // Began (first frame), Moved or Stationary, or Ended in the frame the finger lifts.
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
    // Where it was in the previous frame; where it went down in the frame it went down.
    glm::vec2 previousPosition{0.0f};
    glm::vec2 startPosition{0.0f};
    float heldSeconds = 0.0f;
    bool fromMouse = false;
};

class FingerSet {
public:
    FingerSet() = default;
    explicit FingerSet(std::vector<Finger> fingers) : fingers_(std::move(fingers)) {}

    std::size_t size() const { return fingers_.size(); }
    bool empty() const { return fingers_.empty(); }
    const Finger& operator[](std::size_t index) const { return fingers_[index]; }
    auto begin() const { return fingers_.begin(); }
    auto end() const { return fingers_.end(); }

    // The mean of every finger's movement since the previous frame, in pixels.
    glm::vec2 AverageMovement() const;
    // Mean distance from the fingers' centre now, divided by the same before: 2 when the
    // fingers spread to twice their distance, 1 for no change, for one finger, or when the
    // fingers had no spread before.
    float PinchScale() const;
    // The mean turn of the fingers about their centre since the previous frame, in degrees
    // within (-180, 180]; counter-clockwise positive. 0 for a single finger.
    float TwistDegrees() const;

private:
    glm::vec2 Centre() const;
    glm::vec2 PreviousCentre() const;

    std::vector<Finger> fingers_;
};

}  // namespace engine::input
