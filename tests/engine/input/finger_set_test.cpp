/*
 * Checks the pinch, twist and average movement that a FingerSet works out from where its fingers
 * were and where they are now. Tables of named cases are turned into sets by one helper, while
 * another places points on a circle so that the expected angles and ratios can be read off the
 * case. No Input or recogniser is involved.
 */
#include "engine/input/finger_set.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine::input {
namespace {

struct Motion {
    glm::vec2 from;
    glm::vec2 to;
};

// Ids follow list order from 0, and each motion becomes the finger's previous and current
// position.
FingerSet Fingers(const std::vector<Motion>& motions) {
    std::vector<Finger> fingers;
    int id = 0;
    for (const auto& m : motions) {
        Finger f;
        f.id = id++;
        f.previousPosition = m.from;
        f.position = m.to;
        fingers.push_back(f);
    }
    return FingerSet(std::move(fingers));
}

// A point at `radius` from `centre` at `degrees` counter-clockwise from +x (y up).
glm::vec2 Polar(glm::vec2 centre, float radius, float degrees) {
    const float r = degrees * 3.14159265f / 180.0f;
    return centre + radius * glm::vec2(std::cos(r), std::sin(r));
}

const glm::vec2 kCentre{400, 500};

struct Case {
    std::string name;
    std::vector<Motion> motions;
    float expected;
};

TEST(FingerSetMaths, PinchScale) {
    // The scale is the spread now over the spread before: 200 / 100 = 2. Fingers that start on one
    // point would make that a division by zero, so 1 is expected, as for a single finger.
    const std::vector<Case> cases = {
        {"spread from 100 to 200 px apart", {{{350, 500}, {300, 500}}, {{450, 500}, {500, 500}}}, 2.0f},
        {"closed from 200 to 100 px apart", {{{300, 500}, {350, 500}}, {{500, 500}, {450, 500}}}, 0.5f},
        {"moved together, distance kept", {{{300, 500}, {340, 530}}, {{500, 500}, {540, 530}}}, 1.0f},
        {"one finger", {{{300, 500}, {400, 600}}}, 1.0f},
        {"no spread before", {{{300, 500}, {300, 500}}, {{300, 500}, {400, 500}}}, 1.0f},
        {"three fingers spread by half again",
         {{Polar(kCentre, 100, 90), Polar(kCentre, 150, 90)},
          {Polar(kCentre, 100, 210), Polar(kCentre, 150, 210)},
          {Polar(kCentre, 100, 330), Polar(kCentre, 150, 330)}},
         1.5f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Fingers(c.motions).PinchScale(), c.expected, 1e-4f) << c.name;
    }
}

TEST(FingerSetMaths, TwistIsCounterClockwisePositiveWithYUp) {
    // In the half-turn case a finger goes from 175 to 185 degrees, which atan2 reports as -175;
    // the raw difference of -350 has to be wrapped to 10. The spreading and moving case needs each
    // angle taken about the centre of its own frame, since the centre shifts by 30.
    const std::vector<Case> cases = {
        {"pair turned 10 degrees counter-clockwise",
         {{Polar(kCentre, 80, 0), Polar(kCentre, 80, 10)},
          {Polar(kCentre, 80, 180), Polar(kCentre, 80, 190)}},
         10.0f},
        {"pair turned 10 degrees clockwise",
         {{Polar(kCentre, 80, 30), Polar(kCentre, 80, 20)},
          {Polar(kCentre, 80, 210), Polar(kCentre, 80, 200)}},
         -10.0f},
        {"turn across the half-turn line",
         {{Polar(kCentre, 80, 175), Polar(kCentre, 80, 185)},
          {Polar(kCentre, 80, -5), Polar(kCentre, 80, 5)}},
         10.0f},
        {"turned while spreading and moving",
         {{Polar(kCentre, 50, 0), Polar(kCentre + glm::vec2(30, 0), 90, 10)},
          {Polar(kCentre, 50, 180), Polar(kCentre + glm::vec2(30, 0), 90, 190)}},
         10.0f},
        {"pair moved without turning", {{{300, 500}, {320, 500}}, {{500, 500}, {520, 500}}}, 0.0f},
        {"one finger", {{{300, 500}, {400, 600}}}, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Fingers(c.motions).TwistDegrees(), c.expected, 1e-3f) << c.name;
    }
}

TEST(FingerSetMaths, AverageMovement) {
    EXPECT_EQ(Fingers({{{10, 20}, {40, -5}}}).AverageMovement(), glm::vec2(30, -25));
    // The mean of the moves (10, 0) and (0, 10) is (5, 5).
    EXPECT_EQ(Fingers({{{0, 0}, {10, 0}}, {{100, 0}, {100, 10}}}).AverageMovement(),
              glm::vec2(5, 5));
    // An empty set must give zero, not a division by its finger count.
    EXPECT_EQ(FingerSet().AverageMovement(), glm::vec2(0));
}

}  // namespace
}  // namespace engine::input
