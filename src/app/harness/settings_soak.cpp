/*
 * Makes a repeatable series of settings changes and reports each one as it returns.
 * RunSettingsSoak opens the store and makes one room object per room index; then
 * SettingsSoakChange derives each change from its number alone, and the change goes through
 * GameStateManager or a ConfigGameRoom. No frames are stepped, so --frames counts changes here.
 */
#include "app/harness/settings_soak.hpp"

#include <ostream>
#include <vector>

#include "app/program/settings_store.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "menus/config_game_room.hpp"
#include "menus/game_state_manager.hpp"

namespace {

constexpr uint64_t kDefaultChanges = 100000;
constexpr int kRooms = 6;

// A well-mixed number from a change number (splitmix64), so changes look random yet repeat.
uint64_t Mix(uint64_t n) {
    // The addition keeps change 0 from mixing to 0, which the steps below would leave at 0.
    // Unsigned overflow simply wraps, as the mixing needs.
    uint64_t z = n + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void ApplySwitch(GameStateManager& settings, int which, bool on) {
    switch (which) {
        case 0: settings.SetMuiscState(on); break;
        case 1: settings.SetSoundState(on); break;
        case 2: settings.SetFull3DViewState(on); break;
        default: settings.SetLongJumpState(on); break;
    }
}

}  // namespace

SettingsChange SettingsSoakChange(uint64_t n) {
    uint64_t bits = Mix(n);
    SettingsChange change;
    // A third of the changes reseat a room (six writes), the others flip one switch.
    if (bits % 3 == 0) {
        // Each choice is read as a remainder and then divided away, so the next one comes from
        // fresh digits of the same number.
        bits /= 3;
        change.kind = SettingsChange::Kind::Room;
        change.which = static_cast<int>(bits % kRooms);
        bits /= kRooms;
        for (int& seat : change.seats) {
            seat = static_cast<int>(bits % (ConfigGameRoom::kEmptySeat + 1));
            bits /= ConfigGameRoom::kEmptySeat + 1;
        }
    } else {
        // Bits of 23, for example, leave 2 when divided by 3, so this is a switch; 23 / 3 = 7
        // gives switch 7 % 4 = 3, and 7 / 4 = 1 is odd, so it goes on.
        bits /= 3;
        change.kind = SettingsChange::Kind::Switch;
        change.which = static_cast<int>(bits % 4);
        change.on = (bits / 4) % 2 == 1;
    }
    return change;
}

int RunSettingsSoak(const CommandLine& options, std::ostream& out) {
    engine::Engine e;
    OpenSettingsStore(options);
    GameStateManager& settings = *GameStateManager::share();
    std::vector<ConfigGameRoom*> rooms;
    for (int r = 0; r < kRooms; ++r) {
        auto* room = engine::GameObject::Create("Room " + std::to_string(r))->AddComponent<ConfigGameRoom>();
        room->roomIndex = r;
        rooms.push_back(room);
    }
    const uint64_t changes = options.frames ? static_cast<uint64_t>(*options.frames) : kDefaultChanges;
    for (uint64_t n = 0; n < changes; ++n) {
        const SettingsChange change = SettingsSoakChange(n);
        if (change.kind == SettingsChange::Kind::Switch) {
            ApplySwitch(settings, change.which, change.on);
        } else {
            ConfigGameRoom& room = *rooms[static_cast<size_t>(change.which)];
            room.players = change.seats;
            room.SaveData();
        }
        // Printed only after the write has returned, and flushed at once: a line still in the
        // buffer when the process is killed would leave the reader unaware of a finished change.
        out << "committed " << n << '\n' << std::flush;
    }
    return 0;
}
