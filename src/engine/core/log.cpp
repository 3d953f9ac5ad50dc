/*
 * Drops lines below a process-wide minimum level, then hands the rest to the installed sink or,
 * when none is set, prints them to standard error with a level tag.
 */
#include "engine/core/log.hpp"

#include <cstdio>

namespace engine {
namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
LogLevel& MinimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}
const char* Tag(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    if (static_cast<int>(level) < static_cast<int>(MinimumLevel())) return;
    if (auto& sink = CurrentSink()) {
        sink(level, text);
        return;
    }
    // A string_view need not end in a null character, so its length goes in as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", Tag(level), static_cast<int>(text.size()), text.data());
}

void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }
void Log::SetMinimumLevel(LogLevel level) { MinimumLevel() = level; }

}  // namespace engine
