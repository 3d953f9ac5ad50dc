#pragma once
// Collects what the engine log writes while it lives.
#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace engine::render::testing {

class LogCapture {
public:
    LogCapture() {
        Log::SetSink([this](LogLevel level, std::string_view text) {
            if (level != LogLevel::Info) lines.emplace_back(text);
        });
    }
    ~LogCapture() { Log::SetSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;  // warnings and errors
};

}  // namespace engine::render::testing
