/*
 * Checks the platform layer without a real window. Events are queued with PostEvent and handled by
 * PumpEvents, which returns pause and resume notices, passes input on to a callback and notes a
 * request to quit. Settings and opened addresses are recorded by NullPlatform so they can be read
 * back. The rules for openable addresses and for the window's starting size are tested as plain
 * functions.
 */
#include "engine/platform/null_platform.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/platform/url.hpp"
#include "engine/platform/window_fit.hpp"

namespace engine::platform {
namespace {

SDL_Event WindowEvent(Uint8 which) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = which;
    return event;
}

// Sets just the type; a caller that needs more fills it in afterwards, as the key event below
// does.
SDL_Event TypedEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

// Both minimizing and entering the background pause the app, so the second of the two in a row
// adds no notice, and neither does the second restore. Six events therefore give four notices.
TEST(PlatformEvents, PauseAndResumeAreReportedOnceForEachChange) {
    NullPlatform platform;
    for (const SDL_Event& event :
         {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), TypedEvent(SDL_APP_WILLENTERBACKGROUND),
          WindowEvent(SDL_WINDOWEVENT_RESTORED), WindowEvent(SDL_WINDOWEVENT_RESTORED),
          TypedEvent(SDL_APP_WILLENTERBACKGROUND), TypedEvent(SDL_APP_DIDENTERFOREGROUND)}) {
        platform.PostEvent(event);
    }
    // An empty callback is allowed when the caller wants only the notices.
    const auto notifications = platform.PumpEvents({});
    EXPECT_EQ(notifications, (std::vector<AppEvent>{AppEvent::Pause, AppEvent::Resume,
                                                    AppEvent::Pause, AppEvent::Resume}));
    EXPECT_FALSE(platform.QuitRequested());
}

TEST(PlatformEvents, InputEventsGoOnAndClosingTheWindowAsksToQuit) {
    NullPlatform platform;
    SDL_Event key = TypedEvent(SDL_KEYDOWN);
    key.key.keysym.sym = SDLK_ESCAPE;
    platform.PostEvent(key);
    // Losing focus has to reach the callback, since input relies on it to release held keys, and
    // it must not count as a pause.
    platform.PostEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    platform.PostEvent(TypedEvent(SDL_APP_WILLENTERBACKGROUND));
    std::vector<Uint32> forwarded;
    platform.PumpEvents([&](const SDL_Event& e) { forwarded.push_back(e.type); });
    EXPECT_EQ(forwarded, (std::vector<Uint32>{SDL_KEYDOWN, SDL_WINDOWEVENT}))
        << "lifecycle events stay with the platform";
    EXPECT_FALSE(platform.QuitRequested());

    platform.PostEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    platform.PumpEvents({});
    EXPECT_TRUE(platform.QuitRequested());
}

TEST(NullPlatform, RecordsWhatTheGameAskedFor) {
    NullPlatform platform;
    platform.SetSleepTimeout(kSleepNever);
    platform.SetSleepTimeout(kSleepSystemSetting);
    EXPECT_EQ(platform.SleepTimeout(), kSleepSystemSetting);
    // The history keeps every value in order, while SleepTimeout gives only the latest.
    EXPECT_EQ(platform.SleepTimeoutHistory(), (std::vector<int>{kSleepNever, kSleepSystemSetting}));

    // Empty until the game asks for a size, so no request can be told from a request.
    EXPECT_FALSE(platform.RequestedResolution());
    platform.SetWindowedResolution(675, 900);
    EXPECT_EQ(platform.RequestedResolution(), (Size{675, 900}));
    EXPECT_EQ(platform.DrawableSize(), (Size{675, 900})) << "the screen takes the new size";
    EXPECT_EQ(platform.SafeArea(), (PixelRect{0, 0, 675, 900})) << "whole screen by default";
    platform.SetSafeArea({0, 80, 675, 820});
    EXPECT_EQ(platform.SafeArea().y, 80);

    std::vector<std::string> logged;
    // The sink writes to a local vector, so it is removed before that vector goes away.
    Log::SetSink([&](LogLevel, std::string_view text) { logged.emplace_back(text); });
    EXPECT_TRUE(platform.OpenUrl("market://details?id=com.example.game"));
    EXPECT_FALSE(platform.OpenUrl("file:///etc/passwd"));
    Log::SetSink({});
    EXPECT_EQ(platform.LastOpenedUrl(), "market://details?id=com.example.game");
    // The refused address leaves no trace in the record: one entry, and the last one opened is
    // still the market link.
    EXPECT_EQ(platform.OpenedUrls().size(), 1u);
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.front().find("market://details?id=com.example.game"), std::string::npos);
}

// The scheme is matched without regard to case, so HTTP passes. Something must follow the colon,
// though an empty id at the end is accepted. A space, a quote or a line break refuses the whole
// address; the explicit length of 21 takes in the newline at the end.
TEST(Url, OnlyPlainAddressesOfKnownSchemesOpen) {
    struct Case {
        std::string url;
        bool openable;
    };
    const Case cases[] = {
        {"https://example.com/privacy", true},
        {"HTTP://example.com", true},
        {"market://details?id=", true},
        {"mailto:someone@example.com", true},
        {"", false},
        {"example.com", false},
        {"https:", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.com/a b", false},
        {"https://example.com/\"; rm -rf ~", false},
        {"-https://example.com", false},
        {std::string("https://example.com/\n", 21), false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsOpenableUrl(c.url), c.openable) << c.url;
}

// A window that fits within 90% of the display keeps its size; otherwise the tighter side sets the
// scale. At 1920 x 1080 the height limit is 972, giving a width of 972 * 768 / 1024 = 729. At 600
// x 2000 the width limit is 540, giving a height of 720. A size of zero means no limit is known,
// so the wanted size stands.
TEST(WindowFit, KeepsTheShapeAndFitsTheDisplay) {
    struct Case {
        Size usable;
        Size expected;
    };
    const Case cases[] = {
        {{1920, 1200}, {768, 1024}},  // fits as it is
        {{1920, 1080}, {729, 972}},   // 90% of 1080 high
        {{600, 2000}, {540, 720}},    // limited by the width
        {{0, 0}, {768, 1024}},        // unknown display
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FitWindowToDisplay({768, 1024}, c.usable), c.expected)
            << c.usable.width << "x" << c.usable.height;
    }
}

}  // namespace
}  // namespace engine::platform
