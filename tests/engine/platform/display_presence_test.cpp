/*
 * Checks how the environment decides whether a window can be shown. MissingDisplay reads variables
 * through a lookup function, so each case supplies its own map and the real environment is
 * untouched.
 */
#include "engine/platform/display_presence.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace engine::platform {
namespace {

TEST(DisplayPresence, AWindowNeedsADisplayOrAChosenDriver) {
    struct Case {
        std::map<std::string, std::string> variables;
        bool windowCanShow;
    };
    const Case cases[] = {
        {{}, false},
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, false},
        {{{"HOME", "/home/player"}}, false},
        {{{"DISPLAY", ":0"}}, true},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, true},
        {{{"SDL_VIDEODRIVER", "offscreen"}}, true},
        {{{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", ""}}, true},
    };
    for (const Case& c : cases) {
        // An unset variable gives nullptr and an empty one gives "", and both count as no display.
        // A chosen SDL_VIDEODRIVER is enough even when DISPLAY is empty.
        const auto lookup = [&c](const char* name) -> const char* {
            const auto found = c.variables.find(name);
            return found == c.variables.end() ? nullptr : found->second.c_str();
        };
        // An empty result means a window can be shown; otherwise the text must mention DISPLAY.
        const std::string missing = MissingDisplay(lookup);
        EXPECT_EQ(missing.empty(), c.windowCanShow) << testing::PrintToString(c.variables);
        if (!c.windowCanShow) {
            EXPECT_NE(missing.find("DISPLAY"), std::string::npos) << missing;
        }
    }
}

}  // namespace
}  // namespace engine::platform
