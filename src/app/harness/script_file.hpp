#pragma once
// The automation driver's script named on the command line (--script).
#include <memory>
#include <string>

#include "app/harness/script_driver.hpp"

namespace script {

// A file is read and checked in whole before the game starts; standard input ("-") is read
// line by line as the run goes, a window run drawing on while it waits for a line. None when
// the file cannot be read or holds a malformed line (said on standard error).
std::unique_ptr<CommandSource> OpenScript(const std::string& name, bool headless);

}  // namespace script
