/*
 * Reads the match for the automation driver, both as screen points and as fields of the state
 * line. The constructor looks for the BoardControl once and it may be missing, so the public calls
 * test board_ first, while OnScreen and the Write helpers rely on that test. Points are found by a
 * piece's location on the board and then projected from where the piece is drawn. WriteState calls
 * the helpers in turn, and each adds its own keys to the object the caller has opened.
 */
#include "app/harness/scene_probe_game.hpp"
#include "content/game_scene.hpp"

#include <cmath>

#include "app/harness/json_writer.hpp"
#include "camera/input_manager.hpp"
#include "camera/touch_manager.hpp"
#include "camera/view_camera.hpp"
#include "engine/runtime/camera.hpp"
#include "match/board_control.hpp"
#include "match/centre_input_control.hpp"
#include "scene/ball_control.hpp"
#include "scene/create_board.hpp"
#include "scene/game_complete_menu.hpp"
#include "scene/game_menu.hpp"
#include "scene/game_menu_keys.hpp"
#include "scene/menu_effect.hpp"
#include "scene/player_pickup.hpp"

using GameDefine::ComputerLevel;
using GameDefine::Location;
using GameDefine::PlayerType;

namespace {

bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

// A panel must be enabled as well as on an active object. In both forms a null pointer counts as
// hidden.
bool Shown(const engine::Component* panel) { return panel && panel->isActiveAndEnabled(); }

// Degrees in (-180, 180].
double SignedAngle(float degrees) {
    // fmod keeps the sign and leaves a value between -360 and 360, so one turn is enough: 270
    // becomes -90, -180 becomes 180 and 540 becomes 180.
    double a = std::fmod(static_cast<double>(degrees), 360.0);
    if (a > 180.0) a -= 360.0;
    if (a <= -180.0) a += 360.0;
    return a;
}

bool Marked(const BaseHole& hole) {
    // The mark is read from the layer the image is on. With equal layers it would say nothing, so
    // such a hole counts as unmarked.
    return hole.imageBody && hole.selectedLayer != hole.originalLayer && hole.imageBody->layer() == hole.selectedLayer;
}

}  // namespace

GameSceneProbe::GameSceneProbe() : SceneProbe(content::kGameSceneName), board_(FindInScene<BoardControl>()) {}

ScreenPoint GameSceneProbe::OnScreen(const glm::vec3& world) const {
    // The camera the touch layer picks through.
    const TouchManager* touch = board_->menu ? board_->menu->screenTouch : nullptr;
    // A tap is turned back into a piece by this camera, so a point projected by another one could
    // miss. Any link of the chain may be absent.
    const engine::Camera* camera = touch && touch->touch ? touch->touch->cam : nullptr;
    if (!camera) return ScreenPoint::Missing("the match has no picking camera");
    return ScreenPoint::At(glm::vec2(camera->WorldToScreenPoint(world)));
}

ScreenPoint GameSceneProbe::Ball(Location at) const {
    if (!board_) return NotHere("match");
    for (const BoardControl::PlayerState& player : board_->players) {
        for (const BallControl* ball : player.balls) {
            // Matched by its location but projected from its transform, so the point of a ball in
            // motion is where it is drawn now.
            if (ball && ball->location == at) return OnScreen(ball->transform().position());
        }
    }
    return ScreenPoint::Missing("there is no ball on hole " + at.key());
}

ScreenPoint GameSceneProbe::Hole(Location at) const {
    if (!board_) return NotHere("match");
    // Casting null gives null, so the one test below covers both a location with no hole and a
    // hole that is not a BaseHole.
    const auto* hole = dynamic_cast<const BaseHole*>(board_->board.GetHole(at));
    if (!hole) return ScreenPoint::Missing(at.key() + " is not a hole of the board");
    const engine::GameObject* image = hole->imageBody ? hole->imageBody : &hole->gameObject();
    return OnScreen(image->transform().position());
}

void GameSceneProbe::WriteState(JsonWriter& json) const {
    // Without a match or its menu no field is written, so a reader finds the keys absent rather
    // than null.
    if (!board_ || !board_->menu) return;
    const BoardControl& b = *board_;
    // Once every seat has finished, no seat is to move.
    const bool over = b.isAllPlayerCompleted() && !b.players.empty();
    // -1 stands for no seat to move; over is asked too because currentPlayer may still point at a
    // seat after the last one has finished.
    json.Key("current").Value(b.currentPlayer && !over ? b.currentPlayer->info.color : -1);
    json.Key("movingCount").Value(static_cast<int>(b.movingCount));
    json.Key("ballMoving").Value(b.centre && b.centre->isBallMoving());
    json.Key("message").Value(b.lastMessageKey);
    WriteButtons(json);
    WritePanels(json);
    WriteSelection(json);
    WriteSeats(json);
    WriteResults(json);
    WriteCamera(json);
    json.Key("touch").Value(b.menu->screenTouch && b.menu->screenTouch->isTouchEnable);
    const auto* keys = b.menu->gameObject().GetComponent<GameMenuKeys>();
    const std::string focus = keys ? keys->FocusName() : "";
    // Each key takes exactly one value, so an empty name, or a menu without GameMenuKeys, is
    // written as null and not left out.
    json.Key("focus");
    if (focus.empty()) {
        json.Null();
    } else {
        json.Value(focus);
    }
}

void GameSceneProbe::WriteButtons(JsonWriter& json) const {
    const GameMenu& menu = *board_->menu;
    json.Key("buttons").BeginObject();
    json.Key("Finish").Value(Shown(menu.FinishButton));
    json.Key("Undo").Value(Shown(menu.UndoButton));
    json.Key("Pass").Value(Shown(menu.PassButton));
    json.Key("HomeView").Value(Shown(menu.homeViewButton));
    json.Key("Options").Value(Shown(menu.optionButton));
    json.EndObject();
}

void GameSceneProbe::WritePanels(JsonWriter& json) const {
    const GameMenu& menu = *board_->menu;
    json.Key("panels").BeginObject();
    json.Key("options").Value(Shown(menu.optionMenu));
    json.Key("quit").Value(Shown(menu.quitMenu));
    json.Key("results").Value(Shown(menu.gameCompleteMenu));
    json.EndObject();
}

void GameSceneProbe::WriteSelection(JsonWriter& json) const {
    const BallControl* lifted = board_->current ? board_->current->pickupedBall : nullptr;
    json.Key("selected");
    if (lifted) {
        json.Value(lifted->location.key());
    } else {
        json.Null();
    }
    // The holes drawn with the destination mark, in the board's order.
    json.Key("marked").BeginArray();
    for (const GameDefine::BoardHole* entry : board_->board.allHoles()) {
        const auto* hole = dynamic_cast<const BaseHole*>(entry);
        if (hole && Marked(*hole)) json.Value(hole->location.key());
    }
    json.EndArray();
}

void GameSceneProbe::WriteSeats(JsonWriter& json) const {
    json.Key("seats").BeginArray();
    for (const BoardControl::PlayerState& player : board_->players) {
        json.BeginObject();
        json.Key("color").Value(static_cast<int>(player.info.color));
        json.Key("type").Value(player.info.type == PlayerType::Human ? "Human" : "AI");
        json.Key("level").Value(GameDefine::LevelName(player.info.aiLevel));
        json.Key("completed").Value(player.isCompleted);
        json.Key("stepCount").Value(static_cast<int>(player.stepCount));
        json.Key("place").Value(static_cast<int>(player.place));
        json.Key("balls").BeginArray();
        for (const BallControl* ball : player.balls) {
            // A missing ball is written as null to keep its slot, so the other balls stay at their
            // index.
            if (ball) {
                json.Value(ball->location.key());
            } else {
                json.Null();
            }
        }
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
}

void GameSceneProbe::WriteResults(JsonWriter& json) const {
    json.Key("results").BeginArray();
    for (const BoardControl::SeatResult& row : board_->results) {
        json.BeginObject().Key("color").Value(row.color).Key("steps").Value(row.steps).Key("place").Value(row.place).EndObject();
    }
    json.EndArray();
}

void GameSceneProbe::WriteCamera(JsonWriter& json) const {
    const ViewCamera* view = board_->cam;
    json.Key("camera");
    // Angle and pivot come from the view's target, height from the view's own object and zoom from
    // its camera, which is why all three must be there.
    if (!view || !view->target || !view->cam) {
        json.Null();
        return;
    }
    const glm::vec3 pivot = view->target->localPosition();
    json.BeginObject();
    json.Key("angle").Value(SignedAngle(view->target->localEulerAngles().z));
    json.Key("height").Value(static_cast<double>(view->transform().localPosition().z));
    json.Key("zoom").Value(static_cast<double>(view->cam->orthographicSize()));
    json.Key("pivot").BeginArray();
    for (int k = 0; k < 3; ++k) json.Value(static_cast<double>(pivot[k]));
    json.EndArray();
    json.EndObject();
}
