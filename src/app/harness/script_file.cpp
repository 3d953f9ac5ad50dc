/*
 * Picks where a script's commands come from: "-" becomes a StreamSource that parses as it goes,
 * any other name a ListSource parsed beforehand. A null result means the reason has already been
 * printed.
 */
#include "app/harness/script_file.hpp"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace script {

std::unique_ptr<CommandSource> OpenScript(const std::string& name, bool headless) {
    if (name == "-") return std::make_unique<StreamSource>(STDIN_FILENO, headless);
    std::error_code error;
    // Checked before opening, since on Linux opening a folder for reading can succeed and only the
    // read fails. With an error code a missing name gives false rather than an exception, and the
    // open below reports it.
    if (std::filesystem::is_directory(name, error)) {
        std::fprintf(stderr, "sternhalma: the script %s is a folder, not a file\n", name.c_str());
        return nullptr;
    }
    std::ifstream file(name);
    if (!file) {
        std::fprintf(stderr, "sternhalma: cannot read the script %s\n", name.c_str());
        return nullptr;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        std::fprintf(stderr, "sternhalma: cannot read the script %s\n", name.c_str());
        return nullptr;
    }
    ParsedScript parsed = ParseScript(text.str());
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "sternhalma: script line %d: %s\n", parsed.errorLine, parsed.error.c_str());
        return nullptr;
    }
    return std::make_unique<ListSource>(std::move(parsed.commands));
}

}  // namespace script
