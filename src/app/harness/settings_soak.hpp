#pragma once
// The settings soak (--soak-settings): changes the stored settings over and over as the menus
// do, the four switches through the settings holder and the seating of the six rooms through
// the rooms, in the store the program opens (--data-dir), and prints "committed N" once change
// N has returned. A test kills the program at random moments and checks that the store opens
// with every change it was told of. The changes are the same in every run; the run ends after
// --frames changes (100000 when not given).
#include <array>
#include <cstdint>
#include <iosfwd>

#include "app/program/command_line.hpp"

struct SettingsChange {
    enum class Kind { Switch, Room };

    Kind kind = Kind::Switch;
    int which = 0;              // switch 0-3 (music, sound, full 3D view, long jumps) or room 0-5
    bool on = false;            // a switch's new state
    std::array<int, 6> seats{}; // a room's new seating, occupant codes 0-4
};

// Change number `n` (from 0) of every settings soak.
SettingsChange SettingsSoakChange(uint64_t n);

int RunSettingsSoak(const CommandLine& options, std::ostream& out);
