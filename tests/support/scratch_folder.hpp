#pragma once
// Folders for tests: a fresh one under the system's temporary folder, removed with the object,
// and the same made the working folder while it lives.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace test_support {

class ScratchFolder {
public:
    ScratchFolder() : path_(NewPath()) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The names of the files in the folder, sorted.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    static std::filesystem::path NewPath() {
        static std::atomic<int> serial{0};
        return std::filesystem::temp_directory_path() /
               ("sternhalma-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    }

    std::filesystem::path path_;
};

class WorkingFolder : public ScratchFolder {
public:
    WorkingFolder() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(path()); }
    ~WorkingFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }

private:
    std::filesystem::path previous_;
};

}  // namespace test_support
