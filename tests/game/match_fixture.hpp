#pragma once
// A headless "GameScene" built by the real wiring from plain looks: balls with sphere
// colliders, hole images with disc mesh colliders, a plain interface of sprites, labels and
// buttons. Taps go through the real path: a screen point through the input system's queued
// mouse press and release, the gesture recogniser's tap, the touch layer, the picker's sphere
// casts and the "OnUserClickScreen"/"OnClick" messages, or the interface's button handling.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "board/game_define.hpp"
#include "board/saved_match.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/keys.hpp"
#include "match/board_control.hpp"
#include "scene/game_scene_wiring.hpp"

namespace engine::audio {
class NullAudioDevice;
}

namespace match_test {

// Occupant codes of the settings store: 0 person, 1 normal, 2 strong, 3 weak computer, 4 empty.
enum Occupant { kHuman = 0, kNormal = 1, kStrong = 2, kWeak = 3, kEmpty = 4 };

struct MatchOptions {
    std::array<int, 6> seats{kHuman, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty};
    bool full3DView = false;
    bool sound = true;
    bool music = true;
    bool longJump = false;
    unsigned seed = 1;
    // The match goes on from this one, as Continue in the main menu asks, instead of the seats.
    std::optional<GameDefine::SavedMatch> resume;
};

// Options with the given seats and every other option at its default.
inline MatchOptions Seats(std::array<int, 6> seats) {
    MatchOptions options;
    options.seats = seats;
    return options;
}

class MatchFixture {
public:
    explicit MatchFixture(const MatchOptions& options = {});
    ~MatchFixture();
    MatchFixture(const MatchFixture&) = delete;
    MatchFixture& operator=(const MatchFixture&) = delete;

    engine::Engine& engine() { return *engine_; }
    const GameSceneObjects& scene() const { return scene_; }
    BoardControl& board() const { return *scene_.board; }
    engine::audio::NullAudioDevice& audio() const { return *audio_; }

    double now() const;
    void Frames(int count);
    void Run(double seconds);
    // Steps frames until the condition holds; false if it still fails after maxSeconds.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds);
    // Runs the opening until the first seat is drawn and the touch layer is open.
    void Open();
    // Ends turns (no move) until the seat of that colour is to move; false if it never comes.
    bool TurnTo(int color);

    // Real taps.
    void TapScreen(glm::vec2 pixel);
    void TapBall(GameDefine::Location location);
    void TapHole(GameDefine::Location location);
    void Press(engine::GameObject* button);
    // Presses one of the options panel's switches: "Music", "Sound", "View" or "LongJump".
    void PressOption(const char* name);
    void PressEscape();
    // A right-button mouse drag between two screen points, over a few frames.
    void DragRight(glm::vec2 from, glm::vec2 to);
    // A real key press: down in one frame (with `held` down around it), up in the next.
    void PressKey(engine::input::Key key, std::optional<engine::input::Key> held = std::nullopt);
    glm::vec2 ScreenPointOf(const engine::GameObject& object) const;
    glm::vec2 ButtonPoint(const engine::GameObject& button) const;

    // The board as the match shows it.
    BoardControl::PlayerState* Seat(int color) const;
    BallControl* BallAt(GameDefine::Location location) const;
    std::vector<GameDefine::Location> MarkedHoles() const;
    bool Shown(const engine::GameObject* object) const;
    // Puts a seat's ball on another hole at once (test set-up between frames).
    void PlaceBall(BallControl* ball, GameDefine::Location location);
    // Puts nine of the seat's balls on its target holes 0-8 and the tenth next to target hole 9,
    // which stays free; returns that ball.
    BallControl* ArrangeNearlyHome(int color);
    // A ball of no seat that blocks a hole.
    void Block(GameDefine::Location location);

    // Every seat has ten balls, the occupancy map mirrors the balls and no hole holds two;
    // an empty text when all hold, else what fails.
    std::string InvariantFailure() const;

private:
    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<engine::audio::NullAudioDevice> audio_;
    GameSceneObjects scene_;
    std::vector<BallControl*> blockers_;
};

}  // namespace match_test
