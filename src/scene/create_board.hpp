#pragma once
// The board's scene objects: one hole object per hole of the star on a triangular lattice,
// each registered in the Board and given its image (centre, seat corner or common). A hole's
// image carries a pick collider that is on only while the hole is marked as a destination; a
// tap on it goes up the hierarchy as "OnClick" with the hole.
#include <array>

#include "board/board.hpp"
#include "board/board_hole.hpp"
#include "board/board_lattice.hpp"
#include "board/game_define.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {
class ColliderComponent;
class Transform;
}  // namespace engine

// One hole of the board: its location, its image, and the mark that makes it a destination.
class BaseHole : public engine::Component, public GameDefine::BoardHole {
public:
    BaseHole();

    void Confing(GameDefine::Location newLocation) { location = newLocation; }
    void AddImage(engine::GameObject* image);
    void Selected();
    void UnSelect();
    void OnUserClickScreen();
    // A debugging aid: a small 3D text with the hole's location above it.
    void DebugInfo();

    GameDefine::Location HoleLocation() const override { return location; }
    GameDefine::Vec3 LocalPosition() const override;

    GameDefine::Location location;
    bool hasImage = false;
    bool isCommon = false;
    engine::GameObject* imageBody = nullptr;
    int selectedLayer = 0;
    int originalLayer = 0;
    engine::ColliderComponent* imageCollider = nullptr;
};

// Marks an image object as a hole's; passes a pick on the image to the hole.
class BaseImage : public engine::Component {
public:
    BaseImage();
    void OnUserClickScreen();
};

class CreateBoard : public engine::Component {
public:
    void Build(GameDefine::Board& board);
    BaseHole* Create(float x, float y);

    engine::Transform* BoardBaseImage = nullptr;
    engine::Template holeBaseTemplate;
    std::array<engine::Template, 6> holeImageTemplate;
    engine::Template commonHole;
    engine::Template centerHole;
    float offsetX = GameDefine::BoardLattice::defaultOffsetX;
    float offsetY = GameDefine::BoardLattice::defaultOffsetY;
    float boardScale = GameDefine::BoardLattice::defaultBoardScale;

private:
    // Gives the hole an instance of the image template; false when there is none to give.
    static bool AttachImage(BaseHole* hole, const engine::Template& imageTemplate);
};
