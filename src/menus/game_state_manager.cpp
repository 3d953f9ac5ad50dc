/*
 * Holds the switches and the six seats that the next match is to be played with. A seating comes
 * either from occupant codes, which drops any match waiting to be resumed, or from a saved match,
 * which is kept until it is taken once. Awake reads the switches and sets a default seating; later
 * switch changes go to the field and the store together.
 */
#include "menus/game_state_manager.hpp"

#include <utility>

#include "engine/core/shared_instance.hpp"
#include "engine/prefs/prefs.hpp"

using GameDefine::ComputerLevel;
using GameDefine::PlayerType;

namespace {
// What each occupant code of a room's seat means; any other code is a person.
struct Occupant {
    PlayerType type;
    ComputerLevel level;
};
constexpr std::array<Occupant, 5> kOccupants{{
    {PlayerType::Human, ComputerLevel::normal},
    {PlayerType::AI, ComputerLevel::normal},
    {PlayerType::AI, ComputerLevel::strong},
    {PlayerType::AI, ComputerLevel::weak},
    {PlayerType::None, ComputerLevel::normal},
}};
}  // namespace

GameStateManager* GameStateManager::share() {
    return engine::SharedInstance<GameStateManager>::Get("GameState Manager");
}

// A missing key reads as 0 and therefore as on, so a first run starts with every switch on.
bool GameStateManager::ReadSwitch(const char* key) { return engine::Prefs::Get().GetInt(key, 0) == 0; }

void GameStateManager::Store(const char* key, bool& field, bool on) {
    field = on;
    auto& store = engine::Prefs::Get();
    store.SetInt(key, on ? 0 : 1);
    store.Save();
}

void GameStateManager::Awake() {
    _music = ReadSwitch("MuiscState");
    _sound = ReadSwitch("SoundState");
    _view = ReadSwitch("Full3DViewState");
    _LongJump = ReadSwitch("LongJumpState");
    players = {};
    // Until another seating is chosen, people sit at seats 0, 2 and 4 and the others are empty.
    ConfigPlayer({0, 4, 0, 4, 0, 4});
}

void GameStateManager::ConfigPlayer(const std::array<int, 6>& playersState) {
    resumedMatch_.reset();  // a new seating starts a new match
    for (int seat = 0; seat < 6; ++seat) ConfigPlayer(seat, playersState[static_cast<size_t>(seat)]);
}

void GameStateManager::ConfigPlayer(int color, int number) {
    if (color < 0 || color >= 6) return;
    const Occupant o = number >= 0 && number < static_cast<int>(kOccupants.size())
                           ? kOccupants[static_cast<size_t>(number)]
                           : kOccupants[0];
    // The color stored in an entry equals its index, which lets firstHumanPlayer return it as the
    // seat number.
    players[static_cast<size_t>(color)] = {color, o.type, o.level};
}

int GameStateManager::numberOfPlayer() const {
    int n = 0;
    for (const auto& p : players) n += p.type != PlayerType::None ? 1 : 0;
    return n;
}

int GameStateManager::firstHumanPlayer() const {
    for (const auto& p : players) {
        if (p.type == PlayerType::Human) return p.color;
    }
    // With no person seated the answer is also 0, so 0 alone does not prove that seat 0 is human.
    return 0;
}

void GameStateManager::ResumeMatch(const GameDefine::SavedMatch& match) {
    // Every seat is emptied first, so seats the saved match does not list do not keep occupants
    // from the previous configuration.
    for (int seat = 0; seat < 6; ++seat) {
        players[static_cast<size_t>(seat)] = {seat, PlayerType::None, ComputerLevel::normal};
    }
    for (const GameDefine::SavedSeat& seat : match.seats) players[static_cast<size_t>(seat.info.color)] = seat.info;
    resumedMatch_ = match;
}

std::optional<GameDefine::SavedMatch> GameStateManager::TakeResumedMatch() {
    // The exchange empties the member as it returns the match, so a second call yields nothing.
    return std::exchange(resumedMatch_, std::nullopt);
}
