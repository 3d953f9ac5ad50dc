/*
 * Keeps one frame's input state up to date from the calls fed to it. Key, button, mouse and wheel
 * calls pass through DeferIf, which lets them act at once or queues them in arrival order;
 * BeginFrame clears the one-frame marks and then replays that queue through the same entry points.
 * Touch calls skip the queue and edit touches_ directly, with sourceIds_ matching it index for
 * index.
 */
#include "engine/input/input.hpp"

#include <algorithm>

namespace engine::input {
namespace {

bool IsLive(const Touch& touch) {
    return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Cancelled;
}

}  // namespace

void Input::SwitchState::Press() {
    // Pressing something already held leaves no new mark, so wentDown means a real change from up
    // to down.
    if (held) return;
    held = true;
    wentDown = true;
}

void Input::SwitchState::Release() {
    // ReleaseKeysAndButtons calls this on every switch; thanks to this check only those that were
    // held report wentUp.
    if (!held) return;
    held = false;
    wentUp = true;
}

void Input::BeginFrame() {
    // `held` carries over between frames. The marks must go before the replay, or a waiting press
    // would still find its key pressed and released and wait again.
    for (auto& key : keys_) key.wentDown = key.wentUp = false;
    for (auto& button : buttons_) button.wentDown = button.wentUp = false;
    wheel_ = glm::vec2(0.0f);
    // The calls the last frame could not take come first, in their order; a third press of one
    // key waits again.
    replaying_.swap(deferred_);
    // A replayed call may be queued again in deferred_, which is why the loop walks the
    // swapped-out vector. Press, release, press, release, press in one frame gives one down and up
    // now, another down and up next frame, and the last press in the frame after.
    for (const Deferred& call : replaying_) Replay(call);
    replaying_.clear();
    // Walking backwards keeps the indexes still to visit valid after an erase. This must run
    // before the phases are reset below, which would make ended touches look live.
    for (std::size_t i = touches_.size(); i-- > 0;) {
        if (!IsLive(touches_[i])) {
            touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
            sourceIds_.erase(sourceIds_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (auto& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = glm::vec2(0.0f);
    }
}

bool Input::DeferIf(bool mustWait, const Deferred& call) {
    // Once one call waits, all later ones must wait too, or a release could overtake its own
    // press.
    if (!mustWait && deferred_.empty()) return false;
    deferred_.push_back(call);
    return true;
}

void Input::Replay(const Deferred& call) {
    using Kind = Deferred::Kind;
    switch (call.kind) {
        case Kind::PressKey: PressKey(static_cast<Key>(call.index)); break;
        case Kind::ReleaseKey: ReleaseKey(static_cast<Key>(call.index)); break;
        case Kind::PressButton: PressButton(static_cast<MouseButton>(call.index)); break;
        case Kind::ReleaseButton: ReleaseButton(static_cast<MouseButton>(call.index)); break;
        case Kind::MoveMouse: MoveMouse(call.amount); break;
        case Kind::ScrollWheel: ScrollWheel(call.amount); break;
        case Kind::ReleaseKeysAndButtons:
            // After a press that waits again, not before it.
            if (!DeferIf(false, call)) ReleaseKeysAndButtons();
            break;
    }
}

void Input::PressKey(Key key) {
    SwitchState& state = keys_[Index(key)];
    if (DeferIf(state.PressedAndReleased(), {Deferred::Kind::PressKey, Index(key)})) return;
    state.Press();
}

void Input::ReleaseKey(Key key) {
    if (DeferIf(false, {Deferred::Kind::ReleaseKey, Index(key)})) return;
    keys_[Index(key)].Release();
}

void Input::MoveMouse(glm::vec2 position) {
    if (DeferIf(false, {Deferred::Kind::MoveMouse, 0, position})) return;
    mousePosition_ = position;
}

void Input::PressButton(MouseButton button) {
    SwitchState& state = buttons_[Index(button)];
    if (DeferIf(state.PressedAndReleased(), {Deferred::Kind::PressButton, Index(button)})) return;
    // Recorded only on a real press, so a repeated one does not move the starting point of a drag.
    if (!state.held) pressPositions_[Index(button)] = mousePosition_;
    state.Press();
}

void Input::ReleaseButton(MouseButton button) {
    if (DeferIf(false, {Deferred::Kind::ReleaseButton, Index(button)})) return;
    buttons_[Index(button)].Release();
}

void Input::ScrollWheel(glm::vec2 delta) {
    if (DeferIf(false, {Deferred::Kind::ScrollWheel, 0, delta})) return;
    wheel_ += delta;
}

Touch* Input::LiveTouch(std::int64_t sourceId) {
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        // An ended touch stays listed until BeginFrame, so a finger that lifts and lands in one
        // frame can have two entries with the same id; only the live one may match.
        if (sourceIds_[i] == sourceId && IsLive(touches_[i])) return &touches_[i];
    }
    return nullptr;
}

bool Input::HasLiveTouch() const { return std::any_of(touches_.begin(), touches_.end(), IsLive); }

int Input::FreeFingerId() const {
    // With ids 0 and 2 in use this returns 1. Ended touches still occupy their number until
    // BeginFrame drops them.
    for (int id = 0;; ++id) {
        const bool taken = std::any_of(touches_.begin(), touches_.end(),
                                       [id](const Touch& touch) { return touch.fingerId == id; });
        if (!taken) return id;
    }
}

void Input::TouchDown(std::int64_t sourceId, glm::vec2 position) {
    if (LiveTouch(sourceId) != nullptr) return;
    // Ended touches do not count here, so a new finger is accepted in the same frame in which the
    // first one lifted.
    if (!multiTouchEnabled_ && HasLiveTouch()) return;
    touches_.push_back(Touch{FreeFingerId(), TouchPhase::Began, position, glm::vec2(0.0f), position});
    sourceIds_.push_back(sourceId);
}

void Input::TouchMove(std::int64_t sourceId, glm::vec2 position) {
    Touch* touch = LiveTouch(sourceId);
    if (touch == nullptr) return;
    // Add the step before overwriting the position. Moves from 10 to 14 to 20 within a frame sum
    // to 4 + 6 = 10.
    touch->deltaPosition += position - touch->position;
    touch->position = position;
    // Began is kept for the whole first frame, so readers do not miss the start of a touch that
    // moves at once.
    if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
}

void Input::TouchUp(std::int64_t sourceId, glm::vec2 position) {
    Touch* touch = LiveTouch(sourceId);
    if (touch == nullptr) return;
    touch->deltaPosition += position - touch->position;
    touch->position = position;
    touch->phase = TouchPhase::Ended;
}

void Input::TouchCancel(std::int64_t sourceId) {
    if (Touch* touch = LiveTouch(sourceId)) touch->phase = TouchPhase::Cancelled;
}

void Input::ReleaseKeysAndButtons() {
    for (auto& key : keys_) key.Release();
    for (auto& button : buttons_) button.Release();
}

void Input::ReleaseEverything() {
    // Acts immediately even when calls are waiting, so what is held now goes up in this frame.
    ReleaseKeysAndButtons();
    // A press still waiting for its frame is let go after it, so nothing stays held.
    DeferIf(false, {Deferred::Kind::ReleaseKeysAndButtons});
    for (auto& touch : touches_) {
        if (IsLive(touch)) touch.phase = TouchPhase::Cancelled;
    }
}

}  // namespace engine::input
