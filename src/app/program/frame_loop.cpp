/*
 * Steps the engine in one of two ways: with a window each step follows the time measured by the
 * pacer, while a headless run takes fixed steps without waiting. Either way the loop ends on a
 * quit request or at the frame limit, and the engine is then told that the program is quitting.
 */
#include "app/program/frame_loop.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/frame_pacer.hpp"
#include "engine/runtime/render_system.hpp"

bool RunFrameLoop(engine::Engine& e, const CommandLine& options, const std::function<void()>& beforeFrame) {
    engine::platform::FramePacer pacer(e.time().targetFrameRate);
    const bool paced = !options.headless;
    for (int frame = 0; !e.quitRequested(); ++frame) {
        if (options.frames && frame >= *options.frames) break;
        if (beforeFrame) beforeFrame();
        // The callback may itself have asked to quit; without this second test one more frame
        // would run.
        if (e.quitRequested()) break;
        const bool last = options.frames && frame + 1 == *options.frames;
        // Asked for before the last step, so that the frame it draws can be saved.
        if (last && options.screenshot) engine::RenderSystem::Get().RequestScreenshot(*options.screenshot);
        if (paced) {
            pacer.SetTargetFrameRate(e.time().targetFrameRate);
            const double real = pacer.WaitForNextFrame();
            // A long stall (a dragged window, a debugger) must not jump the game ahead.
            e.Step(static_cast<float>(std::clamp(real, 0.0, 0.1)) + (real == 0.0 ? e.time().FixedDelta() : 0.0f));
            // For start-up timing (scripts/bench): the first frame is on the screen now.
            if (frame == 0) engine::Log::Info("first frame shown");
        } else {
            e.StepFixed();
        }
    }
    e.NotifyApplicationQuit();
    return !options.screenshot || engine::RenderSystem::Get().failedScreenshots() == 0;
}
