/*
 * Checks how UserPlacesFrom derives the data, cache and earlier folders from environment
 * variables. Each case supplies its own variables through a lookup function, so the real
 * environment of the test run plays no part. The data and earlier folders share one base, while
 * the cache has its own.
 */
#include "app/program/places.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

TEST(UserPlaces, FollowTheXdgVariablesThenTheHome) {
    struct Case {
        std::map<std::string, std::string> variables;
        // An empty string means that no such place is expected.
        std::string data, cache, earlier;
    };
    // In the second case the slash ending /var/cache/ann/ must not be doubled in the result. The
    // last case has no home: XDG_DATA_HOME still gives two places, but the cache has nothing to
    // fall back on.
    const Case cases[] = {
        {{{"HOME", "/home/ann"}},
         "/home/ann/.local/share/sternhalma", "/home/ann/.cache/sternhalma", "/home/ann/.local/share/brasskit/sternhalma"},
        {{{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/data"}, {"XDG_CACHE_HOME", "/var/cache/ann/"}},
         "/data/sternhalma", "/var/cache/ann/sternhalma", "/data/brasskit/sternhalma"},
        // Empty, relative and root values count as unset.
        {{{"HOME", "/home/ann"}, {"XDG_DATA_HOME", ""}, {"XDG_CACHE_HOME", "cache"}},
         "/home/ann/.local/share/sternhalma", "/home/ann/.cache/sternhalma", "/home/ann/.local/share/brasskit/sternhalma"},
        {{{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/"}, {"XDG_CACHE_HOME", "//."}},
         "/home/ann/.local/share/sternhalma", "/home/ann/.cache/sternhalma", "/home/ann/.local/share/brasskit/sternhalma"},
        // Without a usable home there is no place at all, never one at the root.
        {{}, "", "", ""},
        {{{"HOME", ""}, {"XDG_DATA_HOME", ""}}, "", "", ""},
        {{{"HOME", "/"}}, "", "", ""},
        {{{"HOME", "relative/home"}}, "", "", ""},
        {{{"XDG_DATA_HOME", "/srv/ann"}}, "/srv/ann/sternhalma", "", "/srv/ann/brasskit/sternhalma"},
    };
    for (const Case& c : cases) {
        // Answers as getenv does, with null for an unset variable, which keeps unset apart from
        // set but empty. The pointer refers to the string inside the case, which outlives the
        // call.
        const auto lookup = [&c](const char* name) -> const char* {
            const auto found = c.variables.find(name);
            return found == c.variables.end() ? nullptr : found->second.c_str();
        };
        const UserPlaces places = UserPlacesFrom(lookup);
        const std::string label = testing::PrintToString(c.variables);
        EXPECT_EQ(places.data, c.data) << label;
        EXPECT_EQ(places.cache, c.cache) << label;
        EXPECT_EQ(places.earlier, c.earlier) << label;
    }
}

}  // namespace
