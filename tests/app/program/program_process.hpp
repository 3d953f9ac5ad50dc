#pragma once
// Runs the built program as a separate process, as a person starts it from a shell, and
// collects what it printed and how it ended.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/scratch_folder.hpp"

struct ProgramRun {
    int exitCode = -1;  // -1 when it did not end by itself
    std::string out;
    std::string err;
};

// Environment changes: a value sets the variable, nothing removes it; the rest is the test's own.
using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

ProgramRun RunProgram(const std::vector<std::string>& arguments, const EnvironmentChanges& changes = {},
                      const std::filesystem::path& folder = {});

using test_support::ScratchFolder;
