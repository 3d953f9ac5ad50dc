#pragma once
// The engine log: one line per call, to standard error, with a level tag.
// Tests may install a sink to read what was logged.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view text);
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // Replaces the destination of every line; an empty sink restores standard error.
    static void SetSink(Sink sink);
    // Lines below this level are dropped (the soak and simulate modes keep only warnings).
    static void SetMinimumLevel(LogLevel level);

    // Builds a line from any streamable values: Log::Format("seat ", 3, " passes").
    template <typename... Args>
    static std::string Format(const Args&... args) {
        std::ostringstream out;
        (out << ... << args);
        return out.str();
    }
};

}  // namespace engine
