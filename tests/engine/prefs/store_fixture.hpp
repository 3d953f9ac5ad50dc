#pragma once
// Shared pieces of the store tests: a scratch folder, a log recorder, file helpers and a way
// to run a check in a child process (for permission checks that root would pass straight through).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace engine::prefs_test {

namespace fs = std::filesystem;

// Records every log line while alive.
class LogRecorder {
public:
    LogRecorder();
    ~LogRecorder();
    std::vector<std::string> Lines(LogLevel level) const;
    std::size_t Count() const { return lines_.size(); }
    void Clear() { lines_.clear(); }
    // Every line, for failure messages.
    std::string All() const;

private:
    std::vector<std::pair<LogLevel, std::string>> lines_;
};

std::string ReadBytes(const fs::path& file);
void WriteBytes(const fs::path& file, const std::string& bytes);
// Files in `folder` whose name starts with `prefix`.
std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix);

// Runs `check` in a forked child that, when this process is root, first becomes the
// unprivileged user "nobody", so file permission bits apply to it. `check` returns an empty
// text on success or what went wrong; a child that dies reports how.
std::string RunUnprivileged(const std::function<std::string()>& check);

// A fresh scratch folder per test (readable by everyone, for the unprivileged checks) and a
// log recorder.
class StoreTest : public ::testing::Test {
protected:
    StoreTest();
    ~StoreTest() override;

    fs::path folder_;
    fs::path file_;
    LogRecorder log_;
};

}  // namespace engine::prefs_test
