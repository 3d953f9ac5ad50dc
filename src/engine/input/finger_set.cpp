/*
 * Reduces the fingers of one frame to a shift, a scale and a turn by comparing current with
 * previous positions. Pinch and twist measure each finger from the group's centre in its own
 * frame, so moving all fingers together affects neither.
 */
#include "engine/input/finger_set.hpp"

#include <cmath>

#include <glm/geometric.hpp>

namespace engine::input {
namespace {

// In pixels; shorter distances give no usable ratio or direction.
constexpr float kNoSpread = 1e-3f;

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

// Divides by the finger count, so callers must rule out an empty set first.
glm::vec2 FingerSet::Centre() const {
    glm::vec2 sum(0.0f);
    for (const auto& finger : fingers_) sum += finger.position;
    return sum / static_cast<float>(fingers_.size());
}

glm::vec2 FingerSet::PreviousCentre() const {
    glm::vec2 sum(0.0f);
    for (const auto& finger : fingers_) sum += finger.previousPosition;
    return sum / static_cast<float>(fingers_.size());
}

glm::vec2 FingerSet::AverageMovement() const {
    if (fingers_.empty()) return glm::vec2(0.0f);
    return Centre() - PreviousCentre();
}

float FingerSet::PinchScale() const {
    if (fingers_.size() < 2) return 1.0f;
    const glm::vec2 centre = Centre();
    const glm::vec2 previousCentre = PreviousCentre();
    float spread = 0.0f;
    float previousSpread = 0.0f;
    for (const auto& finger : fingers_) {
        spread += glm::length(finger.position - centre);
        previousSpread += glm::length(finger.previousPosition - previousCentre);
    }
    if (previousSpread < kNoSpread) return 1.0f;
    // Sums suffice because the count cancels: two fingers going from 100 to 200 pixels apart give
    // 200 / 100 = 2.
    return spread / previousSpread;
}

float FingerSet::TwistDegrees() const {
    if (fingers_.size() < 2) return 0.0f;
    const glm::vec2 centre = Centre();
    const glm::vec2 previousCentre = PreviousCentre();
    float total = 0.0f;
    int counted = 0;
    for (const auto& finger : fingers_) {
        const glm::vec2 now = finger.position - centre;
        const glm::vec2 before = finger.previousPosition - previousCentre;
        // A finger at the centre, such as the middle one of three in a row, has no direction and
        // is left out of the mean.
        if (glm::length(now) < kNoSpread || glm::length(before) < kNoSpread) continue;
        // Signed angle between the offsets: from (10, 0) to (0, 10) the cross product is 100 and
        // the dot product 0, so +90 degrees.
        total += std::atan2(Cross(before, now), glm::dot(before, now));
        ++counted;
    }
    if (counted == 0) return 0.0f;
    constexpr float kDegreesPerRadian = 57.29578f;
    return total / static_cast<float>(counted) * kDegreesPerRadian;
}

}  // namespace engine::input
