#include "engine/input/input.hpp"

#include <algorithm>

namespace engine::input {
namespace {

bool IsLive(const Touch& touch) {
    return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Cancelled;
}

}  // namespace

void Input::SwitchState::Press() {
    if (held) return;
    held = true;
    wentDown = true;
}

void Input::SwitchState::Release() {
    if (!held) return;
    held = false;
    wentUp = true;
}

void Input::BeginFrame() {
    for (auto& key : keys_) key.wentDown = key.wentUp = false;
    for (auto& button : buttons_) button.wentDown = button.wentUp = false;
    wheel_ = glm::vec2(0.0f);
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

void Input::PressKey(Key key) { keys_[Index(key)].Press(); }
void Input::ReleaseKey(Key key) { keys_[Index(key)].Release(); }
void Input::MoveMouse(glm::vec2 position) { mousePosition_ = position; }
void Input::PressButton(MouseButton button) {
    if (!buttons_[Index(button)].held) pressPositions_[Index(button)] = mousePosition_;
    buttons_[Index(button)].Press();
}
void Input::ReleaseButton(MouseButton button) { buttons_[Index(button)].Release(); }
void Input::ScrollWheel(glm::vec2 delta) { wheel_ += delta; }

Touch* Input::LiveTouch(std::int64_t sourceId) {
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        if (sourceIds_[i] == sourceId && IsLive(touches_[i])) return &touches_[i];
    }
    return nullptr;
}

bool Input::HasLiveTouch() const { return std::any_of(touches_.begin(), touches_.end(), IsLive); }

int Input::FreeFingerId() const {
    for (int id = 0;; ++id) {
        const bool taken = std::any_of(touches_.begin(), touches_.end(),
                                       [id](const Touch& touch) { return touch.fingerId == id; });
        if (!taken) return id;
    }
}

void Input::TouchDown(std::int64_t sourceId, glm::vec2 position) {
    if (LiveTouch(sourceId) != nullptr) return;
    if (!multiTouchEnabled_ && HasLiveTouch()) return;
    touches_.push_back(Touch{FreeFingerId(), TouchPhase::Began, position, glm::vec2(0.0f), position});
    sourceIds_.push_back(sourceId);
}

void Input::TouchMove(std::int64_t sourceId, glm::vec2 position) {
    Touch* touch = LiveTouch(sourceId);
    if (touch == nullptr) return;
    touch->deltaPosition += position - touch->position;
    touch->position = position;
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

void Input::ReleaseEverything() {
    for (auto& key : keys_) key.Release();
    for (auto& button : buttons_) button.Release();
    for (auto& touch : touches_) {
        if (IsLive(touch)) touch.phase = TouchPhase::Cancelled;
    }
}

}  // namespace engine::input
