/*
 * Merges touches and the mouse into one list of contacts per frame, matches them by id with the
 * fingers tracked from earlier frames, and reports finger sets and taps. Contacts are collected
 * before tracking is updated, because the mouse code tells a new press from a continued one by
 * what is still tracked. Tracking lasts from a finger's first contact until it ends or disappears.
 */
#include "engine/input/gesture_recognizer.hpp"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace engine::input {
namespace {

// Far beyond any screen, yet near enough that the gesture measures (sums, distances, their
// ratios) stay finite: a finger reported further out is held at this distance.
constexpr float kFarthestPixel = 1.0e5f;

bool Finite(glm::vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Clamps each axis separately: (200000, 50) becomes (100000, 50). Callers test Finite first, since
// clamping can't repair a NaN.
glm::vec2 Bounded(glm::vec2 p) {
    return glm::clamp(p, glm::vec2(-kFarthestPixel), glm::vec2(kFarthestPixel));
}

}  // namespace

void GestureRecognizer::Update(const Input& input, float deltaSeconds) {
    clock_ += deltaSeconds;
    const std::vector<Contact> contacts = CollectContacts(input);

    std::vector<Finger> fingers;
    fingers.reserve(contacts.size());
    for (const auto& contact : contacts) fingers.push_back(Follow(contact));
    fingers_ = FingerSet(std::move(fingers));

    std::vector<FingerTap> completed;
    for (const auto& contact : contacts) {
        // Find can't return null here, because Follow has just tracked each contact. This must
        // come before Forget, which drops the ending fingers along with their tapCandidate.
        if (contact.ending && contact.tappable && Find(contact.id)->tapCandidate) {
            completed.push_back({contact.id, contact.position, FingerCount()});
        }
    }
    Forget(contacts);

    // Subscribers are called last, once fingers_ and tracked_ are settled, so a callback that
    // reads Fingers() sees this frame's set.
    if (!fingers_.empty()) gestures_.Notify(fingers_);
    for (const auto& tap : completed) taps_.Notify(tap);
}

std::vector<GestureRecognizer::Contact> GestureRecognizer::CollectContacts(const Input& input) {
    std::vector<Contact> contacts;
    for (const auto& touch : input.Touches()) {
        // A finger without a place on the screen (a driver's NaN or infinity) is no finger.
        if (touch.phase == TouchPhase::Cancelled || !Finite(touch.position) || !Finite(touch.pressPosition)) continue;
        contacts.push_back({touch.fingerId, Bounded(touch.position), Bounded(touch.pressPosition),
                            touch.phase == TouchPhase::Ended, false, true});
    }
    CollectMouse(input, contacts);
    return contacts;
}

void GestureRecognizer::CollectMouse(const Input& input, std::vector<Contact>& contacts) {
    if (!input.MousePresent() || !Finite(input.MousePosition())) return;
    const bool held = input.IsHeld(MouseButton::Left) || input.IsHeld(MouseButton::Right);
    const bool pressed = input.WentDown(MouseButton::Left) || input.WentDown(MouseButton::Right);
    const bool tracked = Find(kMouseFingerId) != nullptr;
    // A tracked mouse goes on even when no button is held, as the release frame must still produce
    // an ending contact.
    if (!held && !pressed && !tracked) return;
    if (!tracked) {  // a new press
        mouseTapSpoiled_ = false;
        simulatedPairActive_ = false;
    }
    // WentUp also catches a right click pressed and released within one frame. The spoiling lasts
    // until the next new press, so a left press joined by the right button doesn't tap either.
    if (input.IsHeld(MouseButton::Right) || input.WentUp(MouseButton::Right)) {
        mouseTapSpoiled_ = true;
    }

    const bool pairWanted = simulateMultipleFingers_ && input.IsHeld(Key::LeftControl) &&
                            input.IsHeld(MouseButton::Left);
    const glm::vec2 mouse = Bounded(input.MousePosition());
    // The pivot is fixed only in the pair's first frame; moving it along with the mouse would keep
    // both fingers on the same spot.
    if (pairWanted && !simulatedPairActive_) simulatedPivot_ = mouse;
    simulatedPairActive_ = pairWanted;
    if (pairWanted) mouseTapSpoiled_ = true;

    const MouseButton pressedButton =
        input.WentDown(MouseButton::Left) ? MouseButton::Left : MouseButton::Right;
    const glm::vec2 pressedAt = input.PressPosition(pressedButton);
    // The recorded press place counts only in a frame with a press; otherwise, or if it isn't
    // finite, the current position stands in.
    const glm::vec2 pressPosition = pressed && Finite(pressedAt) ? Bounded(pressedAt) : mouse;
    contacts.push_back({kMouseFingerId, mouse, pressPosition, !held, true, !mouseTapSpoiled_});
    if (pairWanted) {
        // Point reflection about the pivot: with the pivot at (100, 100) and the mouse at (130,
        // 100), the second finger is at (70, 100).
        const glm::vec2 mirrored = Bounded(2.0f * simulatedPivot_ - mouse);
        contacts.push_back({kSimulatedFingerId, mirrored, mirrored, false, true, false});
    } else if (const Tracked* second = Find(kSimulatedFingerId)) {
        // The pair has just ended, so the second finger gets one closing contact at its last place
        // and is reported as Ended before Forget removes it.
        contacts.push_back(
            {kSimulatedFingerId, second->position, second->position, true, true, false});
    }
}

Finger GestureRecognizer::Follow(const Contact& contact) {
    Finger finger;
    finger.id = contact.id;
    finger.fromMouse = contact.fromMouse;
    finger.position = contact.position;
    Tracked* tracked = Find(contact.id);
    if (tracked == nullptr) {
        // Movement between going down and this frame's position counts as this frame's.
        tracked_.push_back(
            {contact.id, contact.pressPosition, contact.pressPosition, clock_, true});
        tracked = &tracked_.back();
        finger.phase = TouchPhase::Began;
        // A finger pressed at (100, 50) and already at (110, 50) thus reports 10 pixels of
        // movement in its first frame.
        finger.previousPosition = contact.pressPosition;
    } else {
        finger.previousPosition = tracked->position;
        finger.phase = contact.position != tracked->position ? TouchPhase::Moved
                                                             : TouchPhase::Stationary;
    }
    // Overrides Began as well: a press and release within one frame is reported only as Ended, and
    // can still tap.
    if (contact.ending) finger.phase = TouchPhase::Ended;
    tracked->position = contact.position;
    finger.startPosition = tracked->startPosition;
    finger.heldSeconds = clock_ - tracked->startTime;
    // Once cleared, the flag stays cleared while the finger is tracked, so straying and coming
    // back doesn't tap. The comparison is strict: exactly 20 pixels still passes under the default
    // settings.
    if (glm::length(contact.position - tracked->startPosition) > settings_.tapMaxMovement ||
        finger.heldSeconds > settings_.tapMaxSeconds) {
        tracked->tapCandidate = false;
    }
    return finger;
}

// The pointer goes into tracked_ and holds only until that vector grows or is erased from.
GestureRecognizer::Tracked* GestureRecognizer::Find(int id) {
    const auto found = std::find_if(tracked_.begin(), tracked_.end(),
                                    [id](const Tracked& tracked) { return tracked.id == id; });
    return found == tracked_.end() ? nullptr : &*found;
}

void GestureRecognizer::Forget(const std::vector<Contact>& contacts) {
    std::erase_if(tracked_, [&contacts](const Tracked& tracked) {
        const auto contact = std::find_if(contacts.begin(), contacts.end(),
                                          [&tracked](const Contact& c) { return c.id == tracked.id; });
        return contact == contacts.end() || contact->ending;
    });
}

}  // namespace engine::input
