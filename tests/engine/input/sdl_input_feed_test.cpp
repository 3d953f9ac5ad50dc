/*
 * Checks how SDL events change the engine's input: hand-built events go through FeedSdlEvent into
 * a fresh Input, and its queries are read back. Small builders set just the event fields that
 * matter, so the tests run without polling SDL. Positions come out in pixels measured from the
 * bottom-left, whichever units SDL gave. Presses belong to frames, so a test that spans several
 * frames calls BeginFrame between them.
 */
#include "engine/input/sdl_input_feed.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace engine::input {
namespace {

// The numbers are the window's width and height, then the same in pixels. Both sizes agree here,
// so only the y axis changes: window y 24 becomes 1024 - 24 = 1000.
constexpr ScreenGeometry kPlain{768, 1024, 768, 1024};
// Two pixels for each window point, which shows up a feed that forgets to scale: window (100, 12)
// becomes (100 * 2, (512 - 12) * 2) = (200, 1000).
constexpr ScreenGeometry kDoubleDensity{384, 512, 768, 1024};

// The which argument is the mouse's id; SDL_TOUCH_MOUSEID there marks an event that SDL made from
// a touch.
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event MouseButtonEvent(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// Here x and y are fractions of the window from 0 to 1, as SDL reports fingers, not window points
// as for the mouse.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// A nonzero repeat marks the keyboard's auto-repeat of a key already down, not a new press.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = sym;
    event.key.repeat = repeat;
    return event;
}

struct MouseCase {
    ScreenGeometry geometry;
    int x, y;  // window coordinates, origin top-left
    glm::vec2 expected;
};

TEST(SdlInputFeed, MousePositionIsInPixelsFromTheBottomLeft) {
    const MouseCase cases[] = {
        {kPlain, 0, 0, {0, 1024}},
        {kPlain, 0, 1024, {0, 0}},
        {kPlain, 100, 24, {100, 1000}},
        {kDoubleDensity, 100, 12, {200, 1000}},  // points become pixels
    };
    for (const auto& c : cases) {
        Input input;
        FeedSdlEvent(input, MouseMotion(c.x, c.y), c.geometry);
        EXPECT_EQ(input.MousePosition(), c.expected) << "at " << c.x << "," << c.y;
    }
}

TEST(SdlInputFeed, ButtonsMoveThePointerAndPress) {
    Input input;
    // No motion event comes first, so the position read below has to come from the button event
    // itself: 1024 - 1000 = 24.
    FeedSdlEvent(input, MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 1000), kPlain);
    EXPECT_TRUE(input.WentDown(MouseButton::Right));
    EXPECT_EQ(input.MousePosition(), glm::vec2(10, 24));
    FeedSdlEvent(input, MouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 1000), kPlain);
    EXPECT_FALSE(input.IsHeld(MouseButton::Right));
}

TEST(SdlInputFeed, MouseEventsMadeUpFromTouchesAreIgnored) {
    Input input;
    FeedSdlEvent(input, MouseMotion(50, 50, SDL_TOUCH_MOUSEID), kPlain);
    FeedSdlEvent(input, MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 50,
                                         SDL_TOUCH_MOUSEID),
                 kPlain);
    EXPECT_EQ(input.MousePosition(), glm::vec2(0));
    EXPECT_FALSE(input.IsHeld(MouseButton::Left));
}

TEST(SdlInputFeed, FingersBecomeTouchesInPixelsFromTheBottomLeft) {
    Input input;
    FeedSdlEvent(input, FingerEvent(SDL_FINGERDOWN, 77, 0.25f, 0.25f), kDoubleDensity);
    ASSERT_EQ(input.TouchCount(), 1);
    // 0.25 * 768 = 192 across and (1 - 0.25) * 1024 = 768 up.
    EXPECT_EQ(input.Touches()[0].position, glm::vec2(192, 768));
    FeedSdlEvent(input, FingerEvent(SDL_FINGERUP, 77, 0.5f, 1.0f), kDoubleDensity);
    // A lifted finger stays in the list for the frame it ended in, so its last position can still
    // be read: 0.5 * 768 = 384, and a y of 1.0 is the bottom edge, 0.
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(input.Touches()[0].position, glm::vec2(384, 0));
}

TEST(SdlInputFeed, KeysMapAndRepeatsAreNotPresses) {
    Input input;
    FeedSdlEvent(input, KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK), kPlain);
    EXPECT_TRUE(input.WentDown(Key::Escape)) << "the Android back button is Escape";
    FeedSdlEvent(input, KeyEvent(SDL_KEYUP, SDLK_AC_BACK), kPlain);
    input.BeginFrame();
    FeedSdlEvent(input, KeyEvent(SDL_KEYDOWN, SDLK_s, 1), kPlain);
    EXPECT_FALSE(input.IsHeld(Key::S)) << "a repeat without a press is ignored";
    FeedSdlEvent(input, KeyEvent(SDL_KEYDOWN, SDLK_s), kPlain);
    EXPECT_TRUE(input.WentDown(Key::S));
}

// Fast typing and a double click, each within one frame of SDL's events: every press is seen
// once, in the frame after the one before it.
TEST(SdlInputFeed, EveryPressWithinOneFrameIsSeenInItsOwnFrame) {
    // These hold three real presses; the event with repeat 1 must not add a fourth.
    const std::vector<SDL_Event> keys = {
        KeyEvent(SDL_KEYDOWN, SDLK_TAB), KeyEvent(SDL_KEYUP, SDLK_TAB),
        KeyEvent(SDL_KEYDOWN, SDLK_TAB), KeyEvent(SDL_KEYDOWN, SDLK_TAB, 1),
        KeyEvent(SDL_KEYUP, SDLK_TAB),   KeyEvent(SDL_KEYDOWN, SDLK_TAB),
        KeyEvent(SDL_KEYUP, SDLK_TAB),
    };
    const std::vector<SDL_Event> clicks = {
        MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 24),
        MouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 24),
        MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 24),
        MouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 24),
    };
    struct Case {
        const char* name;
        // A reference, so the event vectors have to outlive the cases.
        const std::vector<SDL_Event>& events;
        std::function<bool(const Input&)> wentDown;
        int presses;
    };
    const Case cases[] = {
        {"Tab three times", keys, [](const Input& in) { return in.WentDown(Key::Tab); }, 3},
        {"a double click", clicks, [](const Input& in) { return in.WentDown(MouseButton::Left); }, 2},
    };
    for (const Case& c : cases) {
        Input input;
        input.BeginFrame();
        for (const SDL_Event& event : c.events) FeedSdlEvent(input, event, kPlain);
        std::vector<bool> seen;
        // Sampling comes before BeginFrame because the first press belongs to the frame that
        // received the events. Two frames past the last press show that none is seen twice: Tab
        // must give true, true, true, false, false.
        for (int frame = 0; frame < c.presses + 2; ++frame) {
            seen.push_back(c.wentDown(input));
            input.BeginFrame();
        }
        std::vector<bool> expected(static_cast<std::size_t>(c.presses) + 2, false);
        std::fill_n(expected.begin(), c.presses, true);
        EXPECT_EQ(seen, expected) << c.name;
        // The last release must have been played out too, or the key would stay held.
        EXPECT_FALSE(input.IsHeld(Key::Tab) || input.IsHeld(MouseButton::Left)) << c.name;
    }
}

TEST(SdlInputFeed, KeycodeTable) {
    EXPECT_EQ(KeyFromSdl(SDLK_a), Key::A);
    EXPECT_EQ(KeyFromSdl(SDLK_z), Key::Z);
    EXPECT_EQ(KeyFromSdl(SDLK_q), Key::Q);
    EXPECT_EQ(KeyFromSdl(SDLK_0), Key::Digit0);
    EXPECT_EQ(KeyFromSdl(SDLK_9), Key::Digit9);
    EXPECT_EQ(KeyFromSdl(SDLK_F12), Key::F12);
    EXPECT_EQ(KeyFromSdl(SDLK_ESCAPE), Key::Escape);
    EXPECT_EQ(KeyFromSdl(SDLK_LCTRL), Key::LeftControl);
    // A keycode with no counterpart in Key gives nullopt, not some default key.
    EXPECT_EQ(KeyFromSdl(SDLK_CAPSLOCK), std::nullopt);
}

TEST(SdlInputFeed, FlippedWheelIsTurnedBack) {
    Input input;
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    // The amount goes in through the precise field; the flipped direction then reverses its sign,
    // so 1 is read back as -1.
    event.wheel.preciseY = 1.0f;
    event.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    FeedSdlEvent(input, event, kPlain);
    EXPECT_EQ(input.MouseWheel(), glm::vec2(0, -1));
}

TEST(SdlInputFeed, LosingFocusReleasesHeldKeys) {
    Input input;
    FeedSdlEvent(input, KeyEvent(SDL_KEYDOWN, SDLK_LCTRL), kPlain);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No SDL_KEYUP follows: the focus event alone must release the key, since a key let go while
    // another window has focus may never be reported here.
    FeedSdlEvent(input, focus, kPlain);
    EXPECT_FALSE(input.IsHeld(Key::LeftControl));
}

}  // namespace
}  // namespace engine::input
