#pragma once
// Runs what the command line asks for: the game (its frame loop, with the automation driver's
// script between frames when one is given), or one of the harnesses (match simulation, soak,
// monkey, settings soak). Returns the program's exit status.
#include "app/program/command_line.hpp"

int RunApplication(const CommandLine& options);
