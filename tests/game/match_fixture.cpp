/*
 * Builds a whole match in memory for the tests and steps it frame by frame. The plain builders
 * fill a GameSceneArt; the constructor prepares the engine, the settings store and the match
 * settings, in that order, and only then gives the art to BuildGameScene. The scene_ that comes
 * back is what the other methods read and act on. Input methods queue mouse or key events and run
 * the frames that take them up, while set-up helpers such as PlaceBall write to the board
 * directly. InvariantFailure then checks that the balls and the occupancy map still agree.
 */
#include "game/match_fixture.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "camera/touch_manager.hpp"
#include "content/option_toggles.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/triangle_mesh.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/runtime/audio_system.hpp"
#include "engine/runtime/camera.hpp"
#include "engine/runtime/input_system.hpp"
#include "engine/runtime/platform_system.hpp"
#include "engine/runtime/render_system.hpp"
#include "engine/runtime/renderable.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/localized_label.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/plain_widgets.hpp"
#include "match/centre_input_control.hpp"
#include "menus/game_state_manager.hpp"
#include "scene/ball_control.hpp"
#include "scene/create_board.hpp"

using engine::GameObject;
using GameDefine::Location;

namespace match_test {
namespace {

constexpr float kBallRadius = 0.6f;
constexpr float kHoleImageRadius = 0.7f;

GameObject* MakeBallLook() {
    GameObject* ball = GameObject::Create("Ball");
    ball->AddComponent<engine::SphereCollider>(kBallRadius);
    return ball;
}

// A flat triangle fan in the plane z = 0: vertex 0 is the centre and vertices 1 to 12 lie on the
// rim, 30 degrees apart.
std::shared_ptr<const engine::physics::TriangleMesh> DiscMesh() {
    static constexpr int kSegments = 12;
    std::vector<glm::vec3> positions{glm::vec3(0.0f)};
    std::vector<std::uint32_t> indices;
    for (int k = 0; k < kSegments; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / kSegments;
        positions.emplace_back(kHoleImageRadius * std::cos(a), kHoleImageRadius * std::sin(a), 0.0f);
        // The modulo closes the fan: k = 0 gives the triangle 0, 1, 2 and the last, k = 11, gives
        // 0, 12, 1 instead of reaching for a vertex 13.
        indices.insert(indices.end(), {0u, static_cast<std::uint32_t>(1 + k),
                                       static_cast<std::uint32_t>(1 + (k + 1) % kSegments)});
    }
    return engine::physics::TriangleMesh::Create(positions, indices);
}

// Every image made by one template shares a single mesh, which the lambda keeps alive. The name is
// kept as a bare pointer, so it must outlive the template; the string literals passed in PlainArt
// do.
engine::Template HoleImageLook(const char* name) {
    auto mesh = DiscMesh();
    return [mesh, name]() {
        GameObject* image = GameObject::Create(name);
        image->AddComponent<engine::MeshCollider>(mesh);
        return image;
    };
}

// The seat colour is ignored, so the trails of all seats look alike.
GameObject* MakeTrail(int /*seatColor*/) {
    GameObject* trail = GameObject::Create("Trail");
    trail->AddComponent<engine::TrailRenderer>()->autodestruct = true;
    return trail;
}

// All clips carry the same 441 constant samples, so only the name tells one from another.
GameSceneArt::Clip MakeClip(const char* name) {
    const std::vector<float> samples(441, 0.1f);
    return std::make_shared<engine::audio::AudioClip>(samples, 1, engine::audio::AudioClip::kSampleRate, name);
}

// The panel reaches 250 units above and below its centre, which leaves room for the option panel's
// buttons at 215 and -215.
GameObject* MakePanel(engine::Transform* parent, const char* name) {
    GameObject* panel = plain::Widget(parent, name, {0.0f, 0.0f});
    auto* sprite = panel->AddComponent<engine::ui::Sprite>();
    sprite->SetShape(engine::ui::SpriteShape::RoundedRect);
    sprite->SetSize({600.0f, 500.0f});
    sprite->blocksTouches = true;
    return panel;
}

// The bar along the bottom (its top edge at y = -600 of a 1440-unit high layout), a message line
// near the top, a seat label per colour above the bar, and the three panels.
InterfaceParts PlainInterface(engine::Transform* ui) {
    InterfaceParts parts;
    // Halfway between the bar's top edge at -600 and the bottom of the layout at -720.
    constexpr float kBarY = -660.0f;
    parts.finishButton = plain::Button(ui, "Finish", {-400.0f, kBarY});
    parts.undoButton = plain::Button(ui, "Undo", {-200.0f, kBarY});
    parts.passButton = plain::Button(ui, "Pass", {0.0f, kBarY});
    parts.homeViewButton = plain::Button(ui, "HomeView", {200.0f, kBarY});
    parts.optionButton = plain::Button(ui, "Options", {400.0f, kBarY});
    parts.barPosition = &plain::Widget(ui, "BarTop", {0.0f, -600.0f})->transform();
    parts.messageLabel = plain::Widget(ui, "Message", {0.0f, 600.0f});
    parts.messageLabel->AddComponent<engine::ui::Label>();
    for (int seat = 0; seat < 6; ++seat) {
        // Six slots, 180 units apart and centred on the screen: seat 0 stands at x = -450 and seat
        // 5 at x = 450.
        GameObject* slot = plain::Widget(ui, "SeatSlot", {-450.0f + 180.0f * static_cast<float>(seat), -560.0f});
        GameObject* label = plain::Widget(&slot->transform(), "SeatLabel", {0.0f, 0.0f});
        label->AddComponent<engine::ui::Sprite>()->SetSize({1.0f, 1.0f});
        parts.seatLabels[static_cast<size_t>(seat)] = label;
    }
    parts.optionPanel = MakePanel(ui, "OptionPanel");
    parts.optionQuitButton = plain::Button(&parts.optionPanel->transform(), "Quit", {0.0f, 215.0f});
    parts.optionBackButton = plain::Button(&parts.optionPanel->transform(), "Back", {0.0f, -215.0f});
    // The game's own four switches, as the match's options panel carries them.
    content::CreateOptionToggles(parts.optionPanel, &parts.optionPanel->transform(),
                                 {{0.0f, 120.0f}, 80.0f, {300.0f, 70.0f}});
    parts.quitPanel = MakePanel(ui, "QuitPanel");
    parts.quitConfirmButton = plain::Button(&parts.quitPanel->transform(), "Confirm", {0.0f, 100.0f});
    parts.quitBackButton = plain::Button(&parts.quitPanel->transform(), "Back", {0.0f, -100.0f});
    parts.resultsPanel = plain::Widget(ui, "ResultsPanel", {0.0f, 0.0f});
    GameObject* background = plain::Widget(&parts.resultsPanel->transform(), "Background", {0.0f, 0.0f});
    parts.resultsBackground = background->AddComponent<engine::ui::Sprite>();
    parts.resultsBackground->SetSize({600.0f, 400.0f});
    parts.resultsTitle = plain::Widget(&parts.resultsPanel->transform(), "Title", {0.0f, 0.0f})
                             ->AddComponent<engine::ui::Label>();
    parts.resultsConfirmButton = plain::Button(&parts.resultsPanel->transform(), "Confirm", {0.0f, 0.0f});
    parts.resultsBar = {plain::Widget(&parts.resultsPanel->transform(), "Decoration", {0.0f, 0.0f})};
    // Place 2, for example, gives a badge named "Place 2" with the text key "k_place2".
    parts.resultsPlaceBadge = [](engine::Transform* parent, int place) {
        GameObject* badge = plain::Widget(parent, ("Place " + std::to_string(place)).c_str(), {0.0f, 0.0f});
        badge->AddComponent<engine::ui::LocalizedLabel>()->key = "k_place" + std::to_string(place);
        return badge;
    };
    parts.resultsLabelTemplate = [] {
        GameObject* text = GameObject::Create("Steps");
        text->AddComponent<engine::ui::Label>();
        return text;
    };
    return parts;
}

GameSceneArt PlainArt() {
    GameSceneArt art;
    // One look serves every ball colour, so tests tell balls apart by seat and location, not by
    // appearance.
    art.ball.fill(MakeBallLook);
    art.cornerHole.fill(HoleImageLook("CornerImage"));
    art.commonHole = HoleImageLook("CommonImage");
    art.centerHole = HoleImageLook("CentreImage");
    art.trail = MakeTrail;
    art.effects = {MakeClip("touch"), MakeClip("jump-a"), MakeClip("jump-b")};
    art.music = MakeClip("music");
    art.interface = PlainInterface;
    // A steep view, so taps on holes pass clear of the balls around them.
    art.cameraDistance = 56.0f;
    art.cameraHomeHeight = -50.0f;
    return art;
}

}  // namespace

// The order matters. The random seed is set before anything of the match is built, so that equal
// options can give equal matches. The in-memory store is installed before the settings are
// touched, so they are written there, and the settings are complete before BuildGameScene runs.
MatchFixture::MatchFixture(const MatchOptions& options) : engine_(std::make_unique<engine::Engine>()) {
    engine::Random::Seed(options.seed);
    engine_->time().targetFrameRate = 30;
    engine::Prefs::Install(engine::KeyValueStore::OpenInMemory());
    engine::InputSystem::Get();
    engine::PhysicsSystem::Get();
    engine::TweenSystem::Get();
    engine_->AddSystem(std::make_unique<engine::RenderSystem>());
    // The fixture and the audio system share this device, so audio() shows a test the very device
    // the match plays into.
    audio_ = std::make_shared<engine::audio::NullAudioDevice>();
    engine_->AddSystem(std::make_unique<engine::AudioSystem>(audio_));
    engine::ui::UISystem::Get();

    // Each of these settings is written every time, defaults included, so a match does not depend
    // on what an earlier one chose.
    GameStateManager* settings = GameStateManager::share();
    settings->SetFull3DViewState(options.full3DView);
    settings->SetSoundState(options.sound);
    settings->SetMuiscState(options.music);
    settings->SetLongJumpState(options.longJump);
    settings->ConfigPlayer(options.seats);
    if (options.resume) settings->ResumeMatch(*options.resume);
    scene_ = BuildGameScene(PlainArt());
    Frames(1);  // the seats and their balls are made before the first frame
}

// The engine is reset by hand because members are destroyed only after this body has run. Left to
// that, the store would be gone before the engine is torn down.
MatchFixture::~MatchFixture() {
    engine_.reset();
    engine::Prefs::Install(nullptr);
}

double MatchFixture::now() const { return engine_->time().time; }

void MatchFixture::Frames(int count) { engine_->RunFrames(count); }

void MatchFixture::Run(double seconds) { engine_->RunSeconds(seconds); }

// The condition is tested before the clock, so one that already holds costs no frame, and one that
// comes true on the last frame still counts. The limit is in engine time, not real time, and can
// be overrun by part of a frame.
bool MatchFixture::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
    const double end = now() + maxSeconds;
    while (!condition()) {
        if (now() >= end) return false;
        engine_->StepFixed();
    }
    return true;
}

// The result of the wait is dropped, so an opening that does not finish within five seconds is not
// reported here. If no seat was drawn, a following TurnTo returns false.
void MatchFixture::Open() {
    RunUntil([this] { return board().currentPlayer && scene_.touch->isTouchEnable; }, 5.0);
}

// Looks at the seat to move afresh on each pass. With seats 0 and 3 played by people and 3 to
// move, TurnTo(0) ends one turn and succeeds on the second pass. The limit of twelve passes keeps
// a colour that is not in the match from looping forever.
bool MatchFixture::TurnTo(int color) {
    for (int turn = 0; turn < 12; ++turn) {
        BoardControl::PlayerState* seat = board().currentPlayer;
        if (!seat) return false;
        if (seat->info.color == color) return true;
        // A person's turn is ended through the hub itself, so it works even when no turn button is
        // on show. Any other seat is left to play its own turn, which may move balls, for up to 60
        // seconds.
        if (seat->isLocalPlayer) {
            scene_.centre->RemotePlayerEndTurn();
            Frames(1);
        } else if (!RunUntil([this, seat] { return board().currentPlayer != seat; }, 60.0)) {
            return false;
        }
    }
    return false;
}

// Press and release go into separate frames, so the button is down for a whole frame before it
// comes up; a tap therefore takes two frames. The pixel is captured by value because the queued
// function may run after this call's arguments are gone.
void MatchFixture::TapScreen(glm::vec2 pixel) {
    engine::InputSystem::Get().Queue([pixel](engine::input::Input& input) {
        input.MoveMouse(pixel);
        input.PressButton(engine::input::MouseButton::Left);
    });
    Frames(1);
    engine::InputSystem::Get().Queue(
        [](engine::input::Input& input) { input.ReleaseButton(engine::input::MouseButton::Left); });
    Frames(1);
}

// Projects with the scene camera at this moment. The point goes stale once the object or the
// camera moves, so take it right before the tap.
glm::vec2 MatchFixture::ScreenPointOf(const GameObject& object) const {
    const glm::vec3 p = scene_.camera->WorldToScreenPoint(object.transform().position());
    return {p.x, p.y};
}

// Buttons belong to the interface and need its own camera; ScreenPointOf would project them
// through the scene's.
glm::vec2 MatchFixture::ButtonPoint(const GameObject& button) const {
    const glm::vec3 p = scene_.uiCamera->WorldToScreenPoint(button.transform().position());
    return {p.x, p.y};
}

// With no seat's ball there, nothing is tapped and no frame runs.
void MatchFixture::TapBall(Location location) {
    if (BallControl* ball = BallAt(location)) TapScreen(ScreenPointOf(ball->gameObject()));
}

// Aims at the hole's image, the body that carries the collider, and not at the hole object. A
// location without a hole or image is passed over without a frame.
void MatchFixture::TapHole(Location location) {
    auto* hole = dynamic_cast<BaseHole*>(board().board.GetHole(location));
    if (hole && hole->imageBody) TapScreen(ScreenPointOf(*hole->imageBody));
}

// Taps the place where the button stands without asking whether it is shown, so a test can also
// press where a hidden button would be. The button must not be null.
void MatchFixture::Press(GameObject* button) { TapScreen(ButtonPoint(*button)); }

void MatchFixture::PressOption(const char* name) {
    engine::Transform* toggle = scene_.interface.optionPanel->transform().Find(name);
    // A failed ASSERT returns from this helper only; the calling test is marked as failed but runs
    // on.
    ASSERT_NE(toggle, nullptr) << name;
    Press(&toggle->gameObject());
}

void MatchFixture::PressEscape() { PressKey(engine::input::Key::Escape); }

// Takes seven frames: one for the press, five for the movement and one for the release.
void MatchFixture::DragRight(glm::vec2 from, glm::vec2 to) {
    constexpr int kSteps = 5;
    engine::InputSystem::Get().Queue([from](engine::input::Input& in) {
        in.MoveMouse(from);
        in.PressButton(engine::input::MouseButton::Right);
    });
    Frames(1);
    for (int k = 1; k <= kSteps; ++k) {
        // Each point is worked out from the start, so rounding does not build up. A drag from x =
        // 0 to x = 100 visits 20, 40, 60, 80 and 100. The cast keeps k / kSteps from being an
        // integer division, which would give 0 until the last step.
        const glm::vec2 at = from + (to - from) * (static_cast<float>(k) / kSteps);
        engine::InputSystem::Get().Queue([at](engine::input::Input& in) { in.MoveMouse(at); });
        Frames(1);
    }
    engine::InputSystem::Get().Queue([](engine::input::Input& in) { in.ReleaseButton(engine::input::MouseButton::Right); });
    Frames(1);
}

// The held key goes down first and comes up last, so it encloses the other one: for Ctrl+Z, Z is
// pressed and released while Ctrl is down.
void MatchFixture::PressKey(engine::input::Key key, std::optional<engine::input::Key> held) {
    engine::InputSystem::Get().Queue([key, held](engine::input::Input& input) {
        if (held) input.PressKey(*held);
        input.PressKey(key);
    });
    Frames(1);
    engine::InputSystem::Get().Queue([key, held](engine::input::Input& input) {
        input.ReleaseKey(key);
        if (held) input.ReleaseKey(*held);
    });
    Frames(1);
}

// Searches by colour, not by index, and gives null when no seat has it. The pointer refers to the
// board's own entry, so changes through it change the match.
BoardControl::PlayerState* MatchFixture::Seat(int color) const {
    for (auto& seat : board().players) {
        if (seat.info.color == color) return &seat;
    }
    return nullptr;
}

// Goes by the location each ball holds, not by the occupancy map. Balls made by Block belong to no
// seat and are not found.
BallControl* MatchFixture::BallAt(Location location) const {
    for (const auto& seat : board().players) {
        for (BallControl* ball : seat.balls) {
            if (ball && ball->location == location) return ball;
        }
    }
    return nullptr;
}

// A hole counts as marked only when its image is on the selected layer and its collider can be
// hit, so a highlight alone is not enough.
std::vector<Location> MatchFixture::MarkedHoles() const {
    const int selected = engine::RenderSystem::NameToLayer("SelectedLayer");
    std::vector<Location> marked;
    for (GameDefine::BoardHole* entry : board().board.allHoles()) {
        auto* hole = dynamic_cast<BaseHole*>(entry);
        if (hole->imageBody->layer() == selected && hole->imageCollider->isCollidable()) marked.push_back(hole->location);
    }
    // Sorting by y and then by i makes the result independent of the order of allHoles(), so tests
    // can compare it with a fixed list.
    std::sort(marked.begin(), marked.end(), [](Location a, Location b) { return a.y != b.y ? a.y < b.y : a.i < b.i; });
    return marked;
}

// Null counts as not shown, and so does an object whose parent is inactive.
bool MatchFixture::Shown(const GameObject* object) const { return object && object->activeInHierarchy(); }

// Map, ball and picture must change together, or InvariantFailure reports a mismatch. The map goes
// first because it needs the old location, which the next line overwrites. No move rule is
// checked; the caller must choose a free hole.
void MatchFixture::PlaceBall(BallControl* ball, Location location) {
    board().map.MoveBallOnBoard(ball->location, location);
    ball->location = location;
    ball->transform().SetLocalPosition(board().BoardPosition(location));
}

// The colour must have a seat with ten balls, and its target holes must be free, as nothing here
// checks for other balls on them.
BallControl* MatchFixture::ArrangeNearlyHome(int color) {
    BoardControl::PlayerState& seat = *Seat(color);
    const auto& target = board().board.TargetArea(color);
    for (size_t k = 0; k < 9; ++k) PlaceBall(seat.balls[k], target[k]);
    const auto inSomeArea = [this](Location l) {
        for (int s = 0; s < 6; ++s) {
            const auto& area = board().board.BaseArea(s);
            if (std::find(area.begin(), area.end(), l) != area.end()) return true;
        }
        return false;
    };
    // Steps work both ways, so a neighbour of target hole 9 is also a hole from which one step
    // reaches it. The search comes after the nine balls are placed, so the map already knows their
    // holes. Neighbours inside any of the six corner areas are skipped; if none is left, the tenth
    // ball stays where it was.
    for (Location next : board().map.FindNextOneMovePosition(target[9])) {
        if (!inSomeArea(next)) {
            PlaceBall(seat.balls[9], next);
            break;
        }
    }
    return seat.balls[9];
}

// Only balls that were really made are remembered, so InvariantFailure can follow every pointer in
// blockers_.
void MatchFixture::Block(Location location) {
    if (BallControl* ball = board().CreateBall(location, 1)) blockers_.push_back(ball);
}

// Gathers every failure instead of stopping at the first, so one message shows the whole state.
std::string MatchFixture::InvariantFailure() const {
    std::ostringstream failure;
    std::set<std::string> occupied;
    // Notes the ball's hole as occupied; an insert that adds nothing means another ball already
    // stands there.
    const auto stand = [&](const BallControl* ball) {
        if (!board().board.ContainHole(ball->location)) failure << "a ball off the board; ";
        if (!occupied.insert(ball->location.key()).second) failure << "two balls on " << ball->location << "; ";
    };
    for (const auto& seat : board().players) {
        if (seat.balls.size() != 10) failure << "seat " << seat.info.color << " has " << seat.balls.size() << " balls; ";
        for (const BallControl* ball : seat.balls) {
            if (!ball) {
                failure << "seat " << seat.info.color << " lost a ball; ";
                // A null entry still counts towards the ten, so it is reported here by itself and
                // skipped before anything reads its location.
                continue;
            }
            stand(ball);
        }
    }
    // Blockers must be noted before the map is compared, or each of their holes would be reported
    // as wrong.
    for (const BallControl* ball : blockers_) stand(ball);
    for (GameDefine::BoardHole* hole : board().board.allHoles()) {
        const Location l = hole->HoleLocation();
        // Works in both directions: it catches a hole the map calls taken with no ball on it, and
        // a ball the map does not know of.
        if (board().map.hasBallOnBoard(l) != (occupied.count(l.key()) != 0)) failure << "the map is wrong at " << l << "; ";
    }
    return failure.str();
}

}  // namespace match_test
