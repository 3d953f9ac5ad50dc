/*
 * Creates the holes, registers each with the board, then hands out images in three passes: centre,
 * seat areas, and whatever is left. The last pass relies on hasImage from the first two, so their
 * order matters. A tap on an image travels through BaseImage to its hole, which sends itself
 * upwards as the payload.
 */
#include "scene/create_board.hpp"

#include <any>

#include "engine/core/log.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/runtime/render_system.hpp"
#include "engine/runtime/renderable.hpp"

using GameDefine::Location;

BaseHole::BaseHole() { Expose("OnUserClickScreen", &BaseHole::OnUserClickScreen); }

// The image must not be null; AttachImage tests it before calling.
void BaseHole::AddImage(engine::GameObject* image) {
    hasImage = true;
    imageBody = image;
    imageCollider = image->GetComponent<engine::ColliderComponent>();
    originalLayer = image->layer();
    selectedLayer = engine::RenderSystem::NameToLayer("SelectedLayer");
    // Parented before the position is set, so the offset of 1 along z is measured from the hole.
    image->transform().SetParent(&transform(), false);
    image->transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
}

void BaseHole::Selected() {
    // A hole without an image cannot be marked, so the call does nothing.
    if (!imageBody) return;
    imageBody->SetLayer(selectedLayer);
    if (imageCollider) imageCollider->SetEnabled(true);
}

void BaseHole::UnSelect() {
    if (!imageBody) return;
    imageBody->SetLayer(originalLayer);
    if (imageCollider) imageCollider->SetEnabled(false);
}

void BaseHole::OnUserClickScreen() { gameObject().SendMessageUpwards("OnClick", std::any(this)); }

void BaseHole::DebugInfo() {
    engine::GameObject* label = engine::GameObject::Create("DebugInfo", &transform());
    label->transform().SetLocalPosition({0.0f, 0.0f, 2.0f});
    // At this scale the 45-unit em worked out below comes to 0.45 of the hole's local units.
    label->transform().SetLocalScale(glm::vec3(0.01f));
    auto* text = label->AddComponent<engine::TextMesh>();
    text->SetFont(engine::RenderSystem::Get().fonts().Load("English-SDF"));
    engine::render::TextOptions options;
    // Font size 30 drawn at character size 15: an em of 30 x 15 / 10 units before the 0.01 scale.
    options.fontSize = 30.0f * 15.0f / 10.0f;
    options.align = engine::render::TextAlign::Center;
    options.anchor = engine::render::TextAnchor::Middle;
    text->SetOptions(options);
    text->SetText(location.ToString());
}

GameDefine::Vec3 BaseHole::LocalPosition() const {
    const glm::vec3 p = transform().localPosition();
    return {p.x, p.y, p.z};
}

BaseImage::BaseImage() { Expose("OnUserClickScreen", &BaseImage::OnUserClickScreen); }

void BaseImage::OnUserClickScreen() {
    // Sent to the parent alone, not up the hierarchy. The hole starts the upward message, so
    // receivers get the hole and not its image.
    if (engine::Transform* parent = transform().parent()) parent->gameObject().SendMessage("OnUserClickScreen");
}

BaseHole* CreateBoard::Create(float x, float y) {
    engine::GameObject* object = engine::Instantiate(holeBaseTemplate, BoardBaseImage);
    if (!object) return nullptr;
    const GameDefine::Vec3 p = GameDefine::BoardLattice::LocalPosition(x, y, boardScale);
    object->transform().SetLocalPosition({p.x, p.y, p.z});
    // Also null when the instance has no BaseHole, which Build reports as an error.
    return object->GetComponent<BaseHole>();
}

bool CreateBoard::AttachImage(BaseHole* hole, const engine::Template& imageTemplate) {
    engine::GameObject* image = engine::Instantiate(imageTemplate);
    if (!image) return false;
    hole->AddImage(image);
    return true;
}

void CreateBoard::Build(GameDefine::Board& board) {
    for (const GameDefine::LatticePoint& point : GameDefine::BoardLattice::CreationOrder(offsetX, offsetY)) {
        BaseHole* hole = Create(point.x, point.y);
        // One failure ends the whole build: holes already registered stay in the board, but none
        // has an image yet.
        if (!hole) {
            engine::Log::Error("the hole template carries no BaseHole");
            return;
        }
        // The location is set first, so HoleLocation already answers correctly when the board
        // receives the hole.
        hole->Confing(point.location);
        board.AddHole(hole);
    }

    // The board hands back BoardHole pointers; the cast gives null for a missing hole or another
    // type, and such entries are skipped.
    if (auto* centre = dynamic_cast<BaseHole*>(board.GetCenterHole())) AttachImage(centre, centerHole);
    for (int seat = 0; seat < GameDefine::Board::seatCount; ++seat) {
        for (const Location& location : board.BaseArea(seat)) {
            if (auto* hole = dynamic_cast<BaseHole*>(board.GetHole(location))) {
                // The seat number picks the template, so seat 2's area uses entry 2. The array has
                // six entries, which seatCount must not exceed.
                AttachImage(hole, holeImageTemplate[static_cast<size_t>(seat)]);
            }
        }
    }
    for (GameDefine::BoardHole* entry : board.allHoles()) {
        auto* hole = dynamic_cast<BaseHole*>(entry);
        // Holes with an image are passed over, and isCommon is set only once the common image is
        // attached. A centre or seat hole whose own template gave nothing is still without an
        // image, so it gets the common one here.
        if (hole && !hole->hasImage && AttachImage(hole, commonHole)) hole->isCommon = true;
    }
}
