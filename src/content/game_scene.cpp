#include "content/game_scene.hpp"

#include <array>

#include "board/game_define.hpp"
#include "content/background.hpp"
#include "content/board_art_set.hpp"
#include "content/board_camera.hpp"
#include "content/board_lighting.hpp"
#include "content/focus_ring.hpp"
#include "content/game_interface.hpp"
#include "content/palette.hpp"
#include "content/scene_layers.hpp"
#include "content/sounds.hpp"
#include "content/trail_art.hpp"
#include "menus/game_state_manager.hpp"
#include "scene/game_scene_wiring.hpp"
#include "scene/player_label_action.hpp"

namespace content {
namespace {

using engine::Transform;

constexpr float kSeatLabelRise = 100.0f;  // UI units

// The board object's looks: the slab under the holes, and the balls' parent set back so that
// a ball at a hole point rests in its recess.
void DecorateBoard(const BoardArtSet& art, Transform* board) {
    board_art::CreateBoardModel(art.board, board);
    if (Transform* balls = board->Find("BallImage")) balls->SetLocalPosition({0.0f, 0.0f, ball_art::kParentDepth});
}

std::array<bool, 6> SeatedColours() {
    std::array<bool, 6> seated{};
    for (const auto& player : GameStateManager::share()->players) {
        if (player.color >= 0 && player.color < 6) {
            seated[static_cast<std::size_t>(player.color)] = player.type != GameDefine::PlayerType::None;
        }
    }
    return seated;
}

GameSceneArt MakeArt(const std::shared_ptr<const BoardArtSet>& art, const sounds::SoundSet& sound) {
    GameSceneArt scene;
    for (int seat = 0; seat < palette::kSeatCount; ++seat) {
        const auto index = static_cast<std::size_t>(seat);
        scene.ball[index] = [art, seat] { return ball_art::CreateBall(art->balls, seat); };
        scene.cornerHole[index] = [art, seat] { return hole_art::CreateCornerImage(art->holes, seat); };
    }
    scene.commonHole = [art] { return hole_art::CreateCommonImage(art->holes); };
    scene.centerHole = [art] { return hole_art::CreateCentreImage(art->holes); };
    scene.trail = [](int seat) { return trail_art::CreateTrail(seat); };
    scene.effects = sound.Effects();
    scene.music = sound.music;
    scene.decorateBoard = [art](Transform* board) { DecorateBoard(*art, board); };
    scene.cameraRig = [] {
        const board_camera::Rig rig = board_camera::CreateRig();
        return CameraRig{rig.pivot, rig.camera};
    };
    const std::array<bool, 6> seated = SeatedColours();
    scene.interface = [seated](Transform* gameMenuUI) { return BuildGameInterface(gameMenuUI, seated); };
    scene.cameraDistance = board_camera::kDistance;
    scene.cameraHomeHeight = board_camera::kHomeHeight;
    scene.focusRing = FocusRing();
    return scene;
}

}  // namespace

void BuildMatchScene() {
    scene_layers::Register();
    ApplyBoardLighting();
    CreateBackground();
    // The templates share the meshes, materials and textures for as long as the scene lives.
    const auto art = std::make_shared<const BoardArtSet>(MakeBoardArtSet());
    const GameSceneObjects scene = ::BuildGameScene(MakeArt(art, sounds::SharedSoundSet()));
    // The seat to move rises just clear of the bar, short of the board's near tip.
    for (engine::GameObject* label : scene.interface.seatLabels) {
        if (auto* action = label ? label->GetComponent<PlayerLabelAction>() : nullptr) {
            action->targetLocation = {0.0f, kSeatLabelRise, 0.0f};
        }
    }
}

}  // namespace content
