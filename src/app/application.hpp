#pragma once
// Starts the engine with the back-ends the command line asks for, loads the settings store and
// the string table, and runs the frame loop until the player quits or the frame count is done.
#include "app/command_line.hpp"

int RunApplication(const CommandLine& options);
