// The content's scenes built headless with the real systems: the match scene wears the board
// art where the match expects it and shows lifted balls and marked holes through it, and the
// demo scene's balls are picked through their colliders.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <string>

#include "camera/view_camera.hpp"
#include "content/ball_art.hpp"
#include "content/ball_look.hpp"
#include "content/board_camera.hpp"
#include "content/demo_components.hpp"
#include "content/layer_highlight.hpp"
#include "content/scenes.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/runtime/audio_system.hpp"
#include "engine/runtime/camera.hpp"
#include "engine/runtime/input_system.hpp"
#include "engine/runtime/render_system.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/localization.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/ui_system.hpp"
#include "match/board_control.hpp"
#include "match/centre_input_control.hpp"
#include "menus/game_state_manager.hpp"
#include "scene/ball_control.hpp"
#include "scene/create_board.hpp"
#include "scene/game_complete_menu.hpp"
#include "scene/game_menu.hpp"
#include "scene/player_label_action.hpp"
#include "scene/player_ui_label.hpp"

namespace {

using GameDefine::Location;

// Each test gets a fresh fixture and so its own engine. Tests load a scene through its registered
// builder and act on it by queued mouse input; the helpers turn an object's world position into a
// screen point, so a click takes the path of a real one: camera, input system, collider or widget.
class ContentScenes : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes whatever the scenes draw from engine::Random repeat from run to run,
        // so a played match takes the same course each time.
        engine::Random::Seed(3);
        // The loops below count frames at this rate: 300 frames stand for 10 s and 30 * 600 for
        // ten minutes of game time. Changing it changes how long they wait.
        e.time().targetFrameRate = 30;
        // The in-memory store starts empty and leaves nothing behind, so no setting or match saved
        // by another run reaches a test.
        engine::Prefs::Install(engine::KeyValueStore::OpenInMemory());
        // The results of the Get calls are dropped: they are made to have the systems in place
        // before a scene is loaded.
        engine::InputSystem::Get();
        engine::PhysicsSystem::Get();
        engine::TweenSystem::Get();
        e.AddSystem(std::make_unique<engine::RenderSystem>());
        e.AddSystem(std::make_unique<engine::AudioSystem>(std::make_shared<engine::audio::NullAudioDevice>()));
        engine::ui::UISystem::Get();
        content::RegisterScenes(e.scenes(), {});
    }
    // Both services are installed process-wide, so they are cleared here or the next test would
    // see this one's. This runs while the engine member still exists, since gtest calls TearDown
    // before it destroys the fixture.
    void TearDown() override {
        engine::Localization::Install(nullptr);
        engine::Prefs::Install(nullptr);
    }

    // A match of one person at seat 0, flat view.
    void LoadMatch() {
        GameStateManager::share()->SetFull3DViewState(false);
        // One entry per seat: 0 is a person and 4 leaves the seat empty, so the board ends up with
        // a single player. The seats must be set before the load, because the scene builds its
        // match from them.
        GameStateManager::share()->ConfigPlayer({0, 4, 4, 4, 4, 4});
        e.LoadSceneNow("GameScene");
        e.RunFrames(1);
    }
    // Looks the board up anew at each call, so no pointer outlives a scene load. Use it only while
    // a match scene is loaded: a scene without a "Board" would give a null dereference.
    BoardControl* Board() { return engine::GameObject::Find("Board")->GetComponent<BoardControl>(); }
    // Searches by the ball's logical location, not by where it is drawn. Empty slots are skipped,
    // and a hole without a ball gives null, so callers check the result.
    BallControl* BallAt(Location at) {
        for (const auto& seat : Board()->players) {
            for (BallControl* ball : seat.balls) {
                if (ball && ball->location == at) return ball;
            }
        }
        return nullptr;
    }
    // A click where the camera draws the object; the release is queued for the next frame.
    void Click(const engine::Camera& camera, const engine::GameObject& object) {
        // The caller must pass the camera that draws the object: the main camera for balls and
        // holes, the UI camera for buttons. With the wrong one the point lands elsewhere on the
        // screen.
        const glm::vec3 p = camera.WorldToScreenPoint(object.transform().position());
        engine::InputSystem::Get().Queue([p](engine::input::Input& input) {
            input.MoveMouse({p.x, p.y});
            input.PressButton(engine::input::MouseButton::Left);
        });
        // The step between press and release lets one frame see the button held down. Queued
        // together, both would fall into the same frame.
        e.StepFixed();
        engine::InputSystem::Get().Queue(
            [](engine::input::Input& input) { input.ReleaseButton(engine::input::MouseButton::Left); });
    }
    // Click leaves the release in the queue; the second step here consumes it, so the click is
    // complete on return. A caller of Click itself has to run frames afterwards.
    void Tap(const engine::GameObject& object) {
        Click(*engine::Camera::main(), object);
        e.StepFixed();
    }
    // Collects keys such as "7,4" in a set, so a comparison doesn't depend on the order in which
    // the board lists its holes.
    std::set<std::string> ShownMarks() {
        std::set<std::string> shown;
        for (GameDefine::BoardHole* entry : Board()->board.allHoles()) {
            auto* hole = dynamic_cast<BaseHole*>(entry);
            if (hole->imageBody->GetComponent<content::LayerHighlight>()->showing()) shown.insert(hole->location.key());
        }
        return shown;
    }

    engine::Engine e;
};

TEST_F(ContentScenes, TheMatchWearsTheBoardArtWhereTheMatchExpectsIt) {
    LoadMatch();
    int images = 0;
    for (GameDefine::BoardHole* entry : Board()->board.allHoles()) {
        auto* hole = dynamic_cast<BaseHole*>(entry);
        ASSERT_NE(hole->imageBody, nullptr);
        EXPECT_NE(hole->imageBody->GetComponent<content::LayerHighlight>(), nullptr);
        // Right after the load no ball is picked, so no hole's image may take a click yet.
        EXPECT_FALSE(hole->imageCollider->isCollidable());
        ++images;
    }
    // A full star board: a central hexagon of 61 holes and six points of 10 each make 121. The
    // count also proves that the loop above checked something.
    EXPECT_EQ(images, 121);
    ASSERT_EQ(Board()->players.size(), 1u);
    for (BallControl* ball : Board()->players[0].balls) EXPECT_NE(ball->gameObject().GetComponent<content::BallLook>(), nullptr);
    EXPECT_FLOAT_EQ(Board()->BallImage->localPosition().z, content::ball_art::kParentDepth);
    auto* view = engine::GameObject::Find("Camera Pivot/Main Camera")->GetComponent<ViewCamera>();
    EXPECT_NEAR(view->distance, content::board_camera::kDistance, 1e-3f);
    EXPECT_NEAR(view->homeheight, content::board_camera::kHomeHeight, 1e-3f);
}

TEST_F(ContentScenes, APickedBallLiftsAndItsDestinationsShowTheirMarksUntilItMoves) {
    LoadMatch();
    // Waits until a seat has the move and the clock is past 4 s. The comma in the loop header
    // advances a frame after each failed check, and the limit of 300 frames makes a match that
    // never starts fail here instead of hanging.
    ASSERT_TRUE([&] {
        for (int frame = 0; frame < 300; ++frame, e.StepFixed()) {
            if (Board()->currentPlayer && e.time().time > 4.0) return true;
        }
        return false;
    }());
    BallControl* ball = BallAt({7, 3});
    ASSERT_NE(ball, nullptr);
    Tap(ball->gameObject());
    // Picking starts an animation, so half a second passes before the lifted state and the marks
    // are read.
    e.RunSeconds(0.5);
    EXPECT_TRUE(ball->gameObject().GetComponent<content::BallLook>()->lifted());
    // From {7, 3} the two open holes lie one row on, at 7,4 and 8,4. The sets must be equal, so a
    // surplus mark fails as well as a missing one.
    EXPECT_EQ(ShownMarks(), (std::set<std::string>{"7,4", "8,4"}));

    auto* hole = dynamic_cast<BaseHole*>(Board()->board.GetHole({7, 4}));
    // The tap goes to the hole's image, the same object that wears the mark, and so tests that
    // what is shown as a destination can be clicked.
    Tap(*hole->imageBody);
    e.RunSeconds(0.5);
    EXPECT_EQ(ball->location, Location(7, 4));
    EXPECT_TRUE(ShownMarks().empty());
}

// The seat to move has its token raised above the bar; on screen it must not cover any hole
// of the board at home view, with one seat (its token in the middle of a lone row) or six.
TEST_F(ContentScenes, TheRaisedSeatTokenStaysClearOfTheBoard) {
    for (const std::array<int, 6>& seats : {std::array<int, 6>{0, 4, 4, 4, 4, 4}, std::array<int, 6>{0, 1, 1, 1, 1, 1}}) {
        GameStateManager::share()->SetFull3DViewState(false);
        GameStateManager::share()->ConfigPlayer(seats);
        e.LoadSceneNow("GameScene");
        e.RunSeconds(4.0);  // the first seat drawn, its token raised
        // The wait above must be long enough for currentPlayer to be set. Its color also names the
        // token to look up, and everything found here belongs to this pass, as the next pass loads
        // the scene again.
        const int color = Board()->currentPlayer->info.color;
        const std::string seat = "Seat " + std::to_string(color);
        engine::GameObject* label = engine::GameObject::Find("UI Root/GameMenuUI/Seat Labels/" + seat + "/" + seat + " Label");
        ASSERT_NE(label, nullptr);
        const engine::Transform* token = &label->transform();
        const engine::Camera* ui = engine::GameObject::Find("UI Root/UI Camera")->GetComponent<engine::Camera>();
        // The token is drawn by the UI camera and the holes by the main camera, so their world
        // positions can't be compared. Both are projected to screen points first.
        const auto onUi = [ui](glm::vec3 world) { return glm::vec2(ui->WorldToScreenPoint(world)); };
        const glm::vec2 centre = onUi(token->position());
        // The radius is measured on screen: a point 0.8 local units from the centre goes through
        // the token's transform, so its current scale counts. If the centre lands at x = 400 and
        // that point at x = 440, the radius is 40.
        const float radius = glm::distance(centre, onUi(token->TransformPoint({0.8f, 0.0f, 0.0f})));
        const engine::Camera* main = engine::Camera::main();
        const auto onBoard = [main](glm::vec3 world) { return glm::vec2(main->WorldToScreenPoint(world)); };
        for (GameDefine::BoardHole* entry : Board()->board.allHoles()) {
            const engine::Transform& image = dynamic_cast<BaseHole*>(entry)->imageBody->transform();
            const glm::vec2 hole = onBoard(image.position());
            const float holeRadius = glm::distance(hole, onBoard(image.TransformPoint({0.7f, 0.0f, 0.0f})));
            // Two circles are apart when their centres are further apart than the sum of their
            // radii: 40 for the token and 20 for a hole need more than 60.
            EXPECT_GT(glm::distance(centre, hole), radius + holeRadius) << "seat " << color << " over hole " << entry->HoleLocation();
        }
    }
}

// Six seats fill the token row to the bar's left half, where Done and Undo stand. Wherever a
// seat token and a shown bar button meet on screen, the button is drawn over the token, at the
// start of a turn (Pass shown) and after a step (Done and Undo shown).
TEST_F(ContentScenes, SeatTokensNeverCoverTheBarsButtons) {
    GameStateManager::share()->SetFull3DViewState(false);
    GameStateManager::share()->ConfigPlayer({0, 0, 0, 0, 0, 0});
    e.LoadSceneNow("GameScene");
    e.RunSeconds(5.0);  // the first seat drawn and the bar's buttons shown
    const engine::Camera* ui = engine::GameObject::Find("UI Root/UI Camera")->GetComponent<engine::Camera>();
    const auto onUi = [ui](const engine::Transform& t, glm::vec2 local) {
        return glm::vec2(ui->WorldToScreenPoint(t.TransformPoint({local.x, local.y, 0.0f})));
    };
    const auto drawOrder = [](engine::GameObject& object) { return object.GetComponent<engine::ui::Sprite>()->sortingOrder; };
    // Runs at two moments of the turn, and `when` tells them apart in a failure. An ASSERT in here
    // leaves only the lambda, not the whole test.
    const auto expectButtonsOnTop = [&](const char* when) {
        const GameMenu& menu = *Board()->menu;
        int meetings = 0;
        for (engine::GameObject* button :
             {menu.FinishButton, menu.UndoButton, menu.PassButton, menu.homeViewButton, menu.optionButton}) {
            // A hidden button can't be covered, and which ones are shown changes during the turn.
            if (!button->activeInHierarchy()) continue;
            const auto rect = engine::ui::WidgetRectOf(*button);
            ASSERT_TRUE(rect.has_value());
            const glm::vec2 low = onUi(button->transform(), rect->min), high = onUi(button->transform(), rect->max);
            for (PlayerLabelAction* label : menu.playerLabel->players) {
                // The list can hold null entries, which have no token to compare.
                if (!label) continue;
                engine::GameObject* token = &label->gameObject();
                const glm::vec2 centre = onUi(token->transform(), {0.0f, 0.0f});
                const float radius = glm::distance(centre, onUi(token->transform(), {0.8f, 0.0f}));
                // Finds the point of the button's rectangle nearest to the token's centre. The
                // corners are sorted first, since clamp needs low before high and projection may
                // swap them. For a button from (100, 20) to (180, 60), a centre at (200, 40) gives
                // (180, 40), 20 away: a radius of 30 meets it.
                const glm::vec2 nearest = glm::clamp(centre, glm::min(low, high), glm::max(low, high));
                if (glm::distance(nearest, centre) >= radius) continue;
                ++meetings;
                // Strictly greater, because an equal sorting order wouldn't settle which one is on
                // top.
                EXPECT_GT(drawOrder(*button), drawOrder(*token))
                    << when << ": " << token->name() << " is drawn over the button " << button->name();
            }
        }
        // Guards against an empty pass: if the layout moved the tokens away from the buttons, the
        // comparisons above would never run.
        EXPECT_GT(meetings, 0) << when << ": no token meets a button, so nothing was checked";
    };
    expectButtonsOnTop("at the start of the turn");

    // A step of the seat to move: the first of its balls with a marked destination.
    const auto markedHole = [&]() -> BaseHole* {
        // Returns the first marked hole in board order, or null when the ball just tapped has
        // nowhere to go.
        for (GameDefine::BoardHole* entry : Board()->board.allHoles()) {
            auto* hole = dynamic_cast<BaseHole*>(entry);
            if (hole->imageBody->GetComponent<content::LayerHighlight>()->showing()) return hole;
        }
        return nullptr;
    };
    // Balls hemmed in by their own side have no destination at the start, so each is tapped in
    // turn until one shows a mark. The break keeps it to a single step.
    for (BallControl* ball : Board()->currentPlayer->balls) {
        Tap(ball->gameObject());
        e.RunSeconds(0.3);
        if (BaseHole* hole = markedHole()) {
            Tap(*hole->imageBody);
            break;
        }
    }
    e.RunSeconds(1.5);
    // One step made and the turn still open is the state in which Done and Undo are shown; without
    // it the second check would look at the wrong buttons.
    ASSERT_EQ(Board()->movingCount, 1);
    ASSERT_TRUE(Board()->menu->FinishButton->activeInHierarchy());
    expectButtonsOnTop("after a step");
}

// When the results open, the bar goes and the seat tokens with it: a token shows again only in
// its row of the panel, never left behind at the bottom of the screen while the rows come in.
TEST_F(ContentScenes, SeatTokensLeaveWithTheBarWhenTheResultsOpen) {
    GameStateManager::share()->SetFull3DViewState(false);
    // No seat is a person here and the test sends no input, so the match has to play itself to the
    // end.
    GameStateManager::share()->ConfigPlayer({2, 4, 4, 2, 4, 4});
    e.LoadSceneNow("GameScene");
    const GameMenu& menu = *Board()->menu;
    const engine::GameObject& panel = menu.gameCompleteMenu->gameObject();
    bool opened = false;
    // The step in the loop header still runs after the panel is seen open, so the checks below
    // begin one frame later.
    for (int frame = 0; frame < 30 * 600 && !opened; ++frame, e.StepFixed()) opened = panel.activeInHierarchy();
    ASSERT_TRUE(opened) << "the match never ended";
    const auto shownAtTheBar = [&] {
        std::vector<std::string> shown;
        for (PlayerLabelAction* label : menu.playerLabel->players) {
            if (!label || !label->gameObject().activeInHierarchy()) continue;
            // A token moved into the results has the panel as its direct parent. A visible token
            // with another parent is still at the bar, and its name is returned so that a failure
            // tells which one.
            if (label->transform().parent() != &panel.transform()) shown.push_back(label->gameObject().name());
        }
        return shown;
    };
    // Looks at each of 60 frames, two seconds at this rate, because a token left behind for a
    // moment would escape a single check at the end.
    for (int frame = 0; frame < 60; ++frame, e.StepFixed()) {
        EXPECT_EQ(shownAtTheBar(), std::vector<std::string>{}) << "frame " << frame << " of the results";
    }
}

// The privacy link's underline is as wide as its text in every language, also after the
// language is changed in the menu.
TEST_F(ContentScenes, ThePrivacyLinksUnderlineSpansItsTextInEveryLanguage) {
    // The table is installed before the menu loads, so the labels have their texts from the start.
    // Install takes ownership, and TearDown removes it again.
    auto table = std::make_unique<engine::Localization>("English");
    ASSERT_TRUE(table->Load(std::string(STERNHALMA_SOURCE_ASSETS) + "/strings.csv"));
    engine::Localization::Install(std::move(table));
    e.LoadSceneNow("MainMenu");
    e.RunSeconds(1.0);
    const engine::Camera* ui = engine::GameObject::Find("UI Root/UI Camera")->GetComponent<engine::Camera>();
    const auto press = [&](const std::string& path) {
        engine::GameObject* button = engine::GameObject::Find("UI Root/MainMenuUI/" + path);
        ASSERT_NE(button, nullptr) << path;
        Click(*ui, *button);
        // The second lets the pressed button's panel come to rest, so that the next click finds
        // its target in place.
        e.RunSeconds(1.0);
    };
    engine::GameObject* link = engine::GameObject::Find("UI Root/MainMenuUI/Main Panel/Privacy");
    ASSERT_NE(link, nullptr);
    const auto* text = link->GetComponent<engine::ui::Label>();
    const auto* underline = link->transform().Find("Underline")->gameObject().GetComponent<engine::ui::Sprite>();
    // Starting from English, this order makes each choice a real change, and the last one checks
    // the way back.
    for (const char* language : {"ChineseT", "ChineseS", "English"}) {
        press("Main Panel/Card/Language");
        press(std::string("Language Panel/Card/") + language);
        const engine::ui::LabelBounds b = text->bounds();
        // Without a minimum width, an empty text with an underline of zero length would pass the
        // comparison below.
        EXPECT_GT(b.max.x - b.min.x, 50.0f) << language;
        EXPECT_NEAR(underline->width(), b.max.x - b.min.x, 1.0f) << language << ": \"" << text->text() << "\"";
    }
}

TEST_F(ContentScenes, TheDemosBallsArePickedThroughTheirColliders) {
    e.LoadSceneNow("DemoScene");
    e.RunFrames(2);
    auto* picker = engine::GameObject::Find("Demo")->GetComponent<content::demo::BallPicker>();
    engine::GameObject* ball = engine::GameObject::Find("Board/Balls/Ball 3 12,16");
    ASSERT_NE(ball, nullptr);
    const glm::vec3 p = engine::Camera::main()->WorldToScreenPoint(ball->transform().position());
    // The pick is by screen point and answers with the ball hit there, or null. Picking the same
    // ball again puts it down, which the second call below relies on.
    EXPECT_EQ(picker->PickAt({p.x, p.y}), ball);
    e.RunSeconds(0.5);
    EXPECT_TRUE(ball->GetComponent<content::BallLook>()->lifted());
    // The point was computed before the ball rose and is used again unchanged, so the lifted ball
    // must still be hit there.
    picker->PickAt({p.x, p.y});
    e.RunSeconds(0.5);
    EXPECT_FALSE(ball->GetComponent<content::BallLook>()->lifted());
    EXPECT_EQ(picker->PickAt({4.0f, 4.0f}), nullptr);  // the backdrop's corner
}

}  // namespace
