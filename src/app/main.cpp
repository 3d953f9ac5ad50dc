// The program's entry: reads the command line and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/application.hpp"
#include "app/program/command_line.hpp"
#include "engine/core/allocator_settings.hpp"

int main(int argc, char** argv) {
    engine::KeepLargeBlocksApart();
    // The first word, argv[0], is the program's own name and is left out of the parse.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParseResult parsed = ParseCommandLine(arguments);
    // Tested before help and version: a line such as "--help --bogus" has set help already, yet
    // prints the usage error and returns 2.
    if (!parsed.error.empty()) {
        std::fputs(UsageErrorLine(parsed.error).c_str(), stderr);
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("sternhalma %s\n", STERNHALMA_VERSION);
        return 0;
    }
    return RunApplication(parsed.options);
}
