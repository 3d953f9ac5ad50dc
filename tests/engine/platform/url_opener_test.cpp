// The desktop opener: "opened" is said only once the opener program has finished with success.
#include "engine/platform/url_opener.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace engine::platform {
namespace {

TEST(UrlOpener, SaysOpenedOnlyWhenTheOpenerSucceeded) {
    // `starts` is what Start returns and `says` is how the one log line begins. "false" starts
    // well and fails later, so its result is known only after polling.
    const struct {
        const char* program;
        bool starts;
        const char* says;
    } cases[] = {
        {"true", true, "[info] opened https://www.example/news"},
        {"false", true, "[warning] could not open https://www.example/news: false failed (exit 1)"},
        {"/nonexistent/opener", false, "[warning] could not open https://www.example/news: cannot start"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        std::vector<std::string> lines;
        // The sink writes into this round's `lines`, so it is taken out below before the vector
        // goes away.
        Log::SetSink([&lines](LogLevel level, std::string_view text) {
            lines.push_back(std::string(level == LogLevel::Info ? "[info] " : "[warning] ") + std::string(text));
        });
        UrlOpener opener(c.program);
        EXPECT_EQ(opener.Start("https://www.example/news"), c.starts);
        // Waits at most 500 times 10 ms, about 5 seconds, and stops as soon as nothing is running.
        for (int wait = 0; wait < 500 && opener.Running() > 0; ++wait) {
            opener.Poll();
            usleep(10000);
        }
        Log::SetSink({});
        EXPECT_EQ(opener.Running(), 0u);
        ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
        // Only the beginning is compared, which leaves room for a reason after "cannot start".
        EXPECT_EQ(lines[0].rfind(c.says, 0), 0u) << lines[0];
    }
}

}  // namespace
}  // namespace engine::platform
