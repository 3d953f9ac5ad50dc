/*
 * Translates one SDL event at a time into calls on Input. FeedSdlEvent picks a helper by event
 * type; the helper filters out unwanted events, converts codes and coordinates, and calls the
 * matching entry point. Nothing is stored here, so the result depends only on the event and the
 * geometry passed with it, which must describe the window the event came from.
 */
#include "engine/input/sdl_input_feed.hpp"

#include <array>
#include <utility>

namespace engine::input {
namespace {

// Scales to pixels, then flips y. In an 800x600 window with a 1600x1200 drawable, (100, 50)
// becomes (200, 1200 - 100) = (200, 1100). A window size of zero falls back to a scale of 1
// instead of dividing by zero.
glm::vec2 WindowPointToPixels(float x, float y, const ScreenGeometry& geometry) {
    const float scaleX = geometry.windowWidth > 0
                             ? static_cast<float>(geometry.pixelWidth) / geometry.windowWidth
                             : 1.0f;
    const float scaleY = geometry.windowHeight > 0
                             ? static_cast<float>(geometry.pixelHeight) / geometry.windowHeight
                             : 1.0f;
    return {x * scaleX, static_cast<float>(geometry.pixelHeight) - y * scaleY};
}

// Finger positions come normalised to the window, 0 to 1 from the top-left.
glm::vec2 FingerToPixels(const SDL_TouchFingerEvent& finger, const ScreenGeometry& geometry) {
    // On a 1600x1200 drawable, (0.25, 0.25) becomes (400, 900). The window size plays no part, as
    // the input is already a fraction.
    return {finger.x * static_cast<float>(geometry.pixelWidth),
            (1.0f - finger.y) * static_cast<float>(geometry.pixelHeight)};
}

std::optional<MouseButton> ButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        default: return std::nullopt;
    }
}

void FeedKey(Input& input, const SDL_KeyboardEvent& key) {
    // A repeat must not reach PressKey: after ReleaseEverything the key counts as up, and a repeat
    // from a finger still on it would read as a fresh press.
    if (key.repeat != 0) return;
    const auto mapped = KeyFromSdl(key.keysym.sym);
    if (!mapped) return;
    if (key.type == SDL_KEYDOWN) {
        input.PressKey(*mapped);
    } else {
        input.ReleaseKey(*mapped);
    }
}

void FeedButton(Input& input, const SDL_MouseButtonEvent& button, const ScreenGeometry& geometry) {
    // Without this check a tap would count both as a touch and as a mouse click.
    if (button.which == SDL_TOUCH_MOUSEID) return;
    // The move goes first because PressButton records the current mouse position as the press
    // position. It also happens for buttons that have no mapping.
    input.MoveMouse(WindowPointToPixels(static_cast<float>(button.x),
                                        static_cast<float>(button.y), geometry));
    const auto mapped = ButtonFromSdl(button.button);
    if (!mapped) return;
    if (button.type == SDL_MOUSEBUTTONDOWN) {
        input.PressButton(*mapped);
    } else {
        input.ReleaseButton(*mapped);
    }
}

void FeedWheel(Input& input, const SDL_MouseWheelEvent& wheel) {
    if (wheel.which == SDL_TOUCH_MOUSEID) return;
    // SDL negates the amounts when the direction is flipped; multiplying by -1 undoes that, so the
    // sign means the same on every setup.
    const float sign = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    // The precise values keep fractions of a notch, which smooth wheels and trackpads send.
    input.ScrollWheel(glm::vec2(wheel.preciseX, wheel.preciseY) * sign);
}

void FeedFinger(Input& input, const SDL_TouchFingerEvent& finger, const ScreenGeometry& geometry) {
    const glm::vec2 position = FingerToPixels(finger, geometry);
    switch (finger.type) {
        case SDL_FINGERDOWN: input.TouchDown(finger.fingerId, position); break;
        case SDL_FINGERMOTION: input.TouchMove(finger.fingerId, position); break;
        case SDL_FINGERUP: input.TouchUp(finger.fingerId, position); break;
        default: break;
    }
}

}  // namespace

std::optional<Key> KeyFromSdl(SDL_Keycode keycode) {
    // Relies on letters being consecutive both in SDL's keycodes and in Key: SDLK_c is 2 past
    // SDLK_a, which gives Key::C. Reordering Key would break this and the two ranges below.
    if (keycode >= SDLK_a && keycode <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (keycode - SDLK_a));
    }
    // Key must start its digits at Digit0, as SDL does: SDLK_7 is 7 past SDLK_0 and gives Digit7.
    if (keycode >= SDLK_0 && keycode <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (keycode - SDLK_0));
    }
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (keycode - SDLK_F1));
    }
    // Keys outside the ranges above. The size must equal the number of entries: a larger one would
    // leave zeroed pairs, which map keycode 0 to Key::A. Two keycodes sharing a Key also share its
    // state, so letting go of either Enter key releases Return.
    static constexpr std::array<std::pair<SDL_Keycode, Key>, 17> kNamed = {{
        {SDLK_ESCAPE, Key::Escape},     {SDLK_AC_BACK, Key::Escape},
        {SDLK_SPACE, Key::Space},       {SDLK_RETURN, Key::Return},
        {SDLK_KP_ENTER, Key::Return},   {SDLK_TAB, Key::Tab},
        {SDLK_BACKSPACE, Key::Backspace}, {SDLK_LEFT, Key::Left},
        {SDLK_RIGHT, Key::Right},       {SDLK_UP, Key::Up},
        {SDLK_DOWN, Key::Down},         {SDLK_LSHIFT, Key::LeftShift},
        {SDLK_RSHIFT, Key::RightShift}, {SDLK_LCTRL, Key::LeftControl},
        {SDLK_RCTRL, Key::RightControl}, {SDLK_LALT, Key::LeftAlt},
        {SDLK_RALT, Key::RightAlt},
    }};
    for (const auto& [sdl, key] : kNamed) {
        if (sdl == keycode) return key;
    }
    return std::nullopt;
}

void FeedSdlEvent(Input& input, const SDL_Event& event, const ScreenGeometry& geometry) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            FeedKey(input, event.key);
            break;
        case SDL_MOUSEMOTION:
            // Motion made up from a finger would drag the mouse position along with the touch.
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                input.MoveMouse(WindowPointToPixels(static_cast<float>(event.motion.x),
                                                    static_cast<float>(event.motion.y), geometry));
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            FeedButton(input, event.button, geometry);
            break;
        case SDL_MOUSEWHEEL:
            FeedWheel(input, event.wheel);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            FeedFinger(input, event.tfinger, geometry);
            break;
        case SDL_WINDOWEVENT:
            // The only window event that matters here; the others leave the input state alone.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.ReleaseEverything();
            break;
        default:
            break;
    }
}

}  // namespace engine::input
