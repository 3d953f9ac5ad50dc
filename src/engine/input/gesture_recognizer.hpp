#pragma once
// Recognises taps and follows the fingers on the screen, once per frame, from the touches of
// an Input and, where a mouse is present, from the mouse standing in for fingers:
//  - the left button is one finger (it taps and drags);
//  - the right button is one finger too, for drags only (a right click never taps); the
//    touch layer tells the two apart by which button is held;
//  - with multi-finger simulation on, holding Left Control while the left button is down
//    adds a second finger mirrored about the point where both were first held, so moving
//    away from that point pinches and circling it twists.
// Whatever the source, a finger or mouse whose place is not a number (NaN, infinity) is left
// out, and one reported far off the screen is held at a bounded distance, so the measures the
// camera gestures read are always numbers.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/callback_list.hpp"
#include "engine/input/finger_set.hpp"
#include "engine/input/input.hpp"

namespace engine::input {

struct FingerTap {
    int fingerId = 0;
    // Where the finger lifted, in pixels (origin bottom-left).
    glm::vec2 position{0.0f};
    // Fingers on the screen in the tap's frame, the tapping one included.
    int fingerCount = 1;
};

struct GestureSettings {
    // A tap lifts within this time of going down ...
    float tapMaxSeconds = 0.5f;
    // ... and never strays further than this from where it went down, in pixels.
    float tapMaxMovement = 20.0f;
};

class GestureRecognizer {
public:
    explicit GestureRecognizer(GestureSettings settings = {}) : settings_(settings) {}

    // Reads this frame's touches and mouse, after the frame's events were fed to `input`.
    // Sends the finger set to the gesture subscribers when any finger is down (a finger that
    // lifts this frame is still in it), then each tap that completed this frame.
    void Update(const Input& input, float deltaSeconds);

    // Tap and per-frame finger set events.
    CallbackList<FingerTap>& Taps() { return taps_; }
    CallbackList<FingerSet>& Gestures() { return gestures_; }

    // The fingers of the last update and their number (lifting ones included).
    const FingerSet& Fingers() const { return fingers_; }
    int FingerCount() const { return static_cast<int>(fingers_.size()); }

    // On by default; the game switches it off where a mouse is present.
    void SetMouseSimulatesMultipleFingers(bool on) { simulateMultipleFingers_ = on; }
    bool MouseSimulatesMultipleFingers() const { return simulateMultipleFingers_; }

private:
    struct Contact {
        int id;
        glm::vec2 position;
        glm::vec2 pressPosition;  // where it went down, for a finger new this frame
        bool ending;
        bool fromMouse;
        bool tappable;
    };
    struct Tracked {
        int id;
        glm::vec2 position;
        glm::vec2 startPosition;
        float startTime;
        bool tapCandidate;
    };

    std::vector<Contact> CollectContacts(const Input& input);
    void CollectMouse(const Input& input, std::vector<Contact>& contacts);
    Finger Follow(const Contact& contact);
    Tracked* Find(int id);
    void Forget(const std::vector<Contact>& contacts);

    GestureSettings settings_;
    bool simulateMultipleFingers_ = true;
    float clock_ = 0.0f;
    std::vector<Tracked> tracked_;
    bool mouseTapSpoiled_ = false;  // the right button or a second finger joined this press
    bool simulatedPairActive_ = false;
    glm::vec2 simulatedPivot_{0.0f};
    FingerSet fingers_;
    CallbackList<FingerTap> taps_;
    CallbackList<FingerSet> gestures_;
};

}  // namespace engine::input
