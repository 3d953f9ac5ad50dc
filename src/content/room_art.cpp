/*
 * Builds the miniature boards that stand for rooms in the menu. MakeRoomLook prepares the meshes,
 * materials and textures, and CreateRoom then assembles one room's objects from them, so several
 * rooms can share a single look. Inside a room, the board, corners and mat hang under a "Model"
 * object that holds the scale and the turn onto the table, and are laid out in board units with -z
 * towards the viewer. The labels hang from the room itself and have their sizes and places scaled
 * by hand. The two large pictures are painted by callbacks, HoledBoardImage and MatImage, when
 * their textures are needed.
 */
#include "content/room_art.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "board/board.hpp"
#include "camera/object_on_touch.hpp"
#include "content/board_art.hpp"
#include "content/board_geometry.hpp"
#include "content/marble_detail.hpp"
#include "content/palette.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/render/mesh_builders.hpp"
#include "engine/runtime/render_system.hpp"
#include "engine/runtime/renderable.hpp"
#include "menus/config_game_room.hpp"

namespace content::room_art {
namespace {

using engine::render::Color;
using engine::render::Image;

constexpr int kBoardTextureSize = 1024;
// Keep the picture's proportions close to those of the mat's quad, 28.72 by 35.02 board units:
// MatImage takes its smoothing width from the horizontal pixel size alone.
constexpr int kMatPictureWidth = 192;
constexpr int kMatPictureHeight = 236;
constexpr float kMarbleRadius = 0.64f;  // board units
constexpr float kMarbleSink = 0.12f;    // how deep a marble sits in its hole
// The marble's sphere up close, and on a thumbnail (about seven pixels across its radius on a
// phone's screen, where the coarser one shades alike).
constexpr int kMarbleSegments = 20, kMarbleRings = 10;
constexpr int kThumbnailSegments = 14, kThumbnailRings = 7;
// Half the side of the square the board's picture covers, board units.
constexpr float kPictureHalfSide = board_geometry::kTipDistance + board_art::kMargin;

// The mat under a room, in board units: the board's bounds and the name's strip below them.
constexpr float kMatWidth = 25.8f;
constexpr float kMatHeight = 32.1f;
// Moves the mat down so that it spans y from -18.03 to 14.07, which leaves the strip for the name
// at -15.3 below the board.
constexpr float kMatCentreY = -1.98f;
constexpr float kMatDepth = 2.6f;       // below the board's surface
// Used twice: it widens the mat's quad on each side, and it is the distance over which the shadow
// fades to nothing. With a narrower quad the shadow would end in a hard edge.
constexpr float kMatShadow = 1.46f;     // soft shadow around the mat
constexpr float kMatCorner = 2.3f;
// The name and the seat labels, in board units (the labels themselves are not turned with
// the board, so these are scaled to world units where they are placed).
constexpr float kNameY = -15.3f;
constexpr float kNameSize = 2.6f;
constexpr float kLabelSize = 1.46f;
// Seat labels stand on the central field just inside each corner, clear of its marbles.
constexpr float kLabelRadius = 5.3f;
constexpr float kLabelLift = 2.5f;      // above the board's surface

// --- The board's picture: the wood with its holes painted in ---------------------------------

struct HoleShades {
    // From the centre outwards: `deep` blends into `floor` across the recess, then come the wall
    // and the rim.
    Color deep, floor, wall, rim;
};

// A negative `corner` marks a hole outside the six corners, which keeps the plain wood shades.
// Otherwise it is a seat number, and the recess and rim take on that seat's colour while the wall
// stays untinted.
HoleShades ShadesFor(int corner) {
    HoleShades s{Color(0.12f, 0.07f, 0.04f, 1.0f), Color(0.22f, 0.13f, 0.07f, 1.0f), Color(0.33f, 0.2f, 0.11f, 1.0f),
                 Color(0.98f, 0.88f, 0.72f, 1.0f)};
    if (corner >= 0) {
        const Color seat = palette::Seat(corner);
        s.deep = glm::mix(s.deep, seat * 0.25f, 0.4f);
        s.floor = glm::mix(s.floor, seat * 0.35f, 0.4f);
        s.rim = glm::mix(s.rim, seat, 0.55f);
    }
    // Scaling a seat colour scales its alpha as well: the mix for `deep` would leave 0.6 * 1 + 0.4
    // * 0.25 = 0.7 for an opaque seat colour.
    s.deep.a = s.floor.a = s.wall.a = s.rim.a = 1.0f;
    return s;
}

// A hole's colour at distance `d` from its centre, with `facing` the cosine between the
// direction to the point and the light's way across the board (the far inner wall of a dip
// catches the light, the near rim does).
Color HoleColor(const HoleShades& s, float d, float facing) {
    // Band edges in board units. The rim's 0.66 is also where HoledBoardImage fades the hole into
    // the wood, so the two must change together.
    constexpr float kRecess = 0.44f, kWall = 0.5f, kRim = 0.66f;
    if (d < kRecess) {
        const Color c = glm::mix(s.deep, s.floor, glm::smoothstep(0.0f, kRecess, d));
        // The factor d / kRecess lets the shading grow from nothing at the centre, where a
        // direction has no meaning, to 35% at the recess's edge. Alpha is scaled along with it;
        // the caller sets it back to 1.
        return c * (1.0f + 0.35f * facing * d / kRecess);
    }
    if (d < kWall) return s.wall * (1.0f + 0.3f * facing);
    // A tent across the rim: 0 at its inner edge (0.5), 1 halfway (0.58) and 0 again at 0.66. At d
    // = 0.54 it gives 0.5.
    const float ridge = 1.0f - std::abs((d - kWall) / (kRim - kWall) * 2.0f - 1.0f);
    return s.rim * (0.82f + 0.18f * ridge - 0.12f * facing);
}

glm::vec2 PixelToBoard(int x, int y, int size) {
    const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
    // Image rows run downwards while board y runs up, hence the flip. The added 0.5 samples the
    // pixel's centre.
    const float v = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
    return (glm::vec2(u, v) * 2.0f - 1.0f) * kPictureHalfSide;
}

// Inverse of PixelToBoard for one axis; `row` applies the flip. The result is not limited to the
// image: a column coordinate of kPictureHalfSide gives `size`, one past the end, so callers clamp
// it.
int BoardToPixel(float coordinate, int size, bool row) {
    const float t = (coordinate / kPictureHalfSide + 1.0f) * 0.5f;
    return static_cast<int>(std::floor((row ? 1.0f - t : t) * static_cast<float>(size)));
}

Image HoledBoardImage(int size) {
    Image image = board_art::BoardImage(size);
    const float pixel = 2.0f * kPictureHalfSide / static_cast<float>(size);
    // Half the side of the box scanned around a hole. It has to exceed 0.66 plus `pixel`, or the
    // box would cut the rim's smoothed edge flat.
    const float outer = 0.7f;
    // The light crosses the board from its upper left to its lower right.
    const glm::vec2 light = glm::normalize(glm::vec2(1.0f, -1.0f));
    for (const auto& spot : board_geometry::Holes()) {
        const HoleShades shades = ShadesFor(spot.corner);
        const int x0 = std::max(BoardToPixel(spot.point.x - outer, size, false), 0);
        const int x1 = std::min(BoardToPixel(spot.point.x + outer, size, false), size - 1);
        // The first row comes from the larger y, because rows count from the top. The clamps keep
        // the box within the image for holes near its border.
        const int y0 = std::max(BoardToPixel(spot.point.y + outer, size, true), 0);
        const int y1 = std::min(BoardToPixel(spot.point.y - outer, size, true), size - 1);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const glm::vec2 offset = PixelToBoard(x, y, size) - spot.point;
                const float d = glm::length(offset);
                // 1 inside the rim, 0.5 at radius 0.66 and 0 one pixel beyond, so the hole's
                // outline blends into the wood.
                const float coverage = 1.0f - glm::smoothstep(0.66f - pixel, 0.66f + pixel, d);
                if (coverage <= 0.0f) continue;
                // The offset cannot be normalised at the centre, where its length may be 0; no
                // shading is applied there.
                const float facing = d > 1e-4f ? glm::dot(offset / d, light) : 0.0f;
                const Color wood = engine::render::ToColor(image.At(x, y));
                Color c = glm::mix(wood, HoleColor(shades, d, facing), coverage);
                c.a = 1.0f;
                image.At(x, y) = engine::render::ToRgba8(c);
            }
        }
    }
    return image;
}

// --- Marbles and materials -------------------------------------------------------------------

std::shared_ptr<engine::render::Mesh> MarblesOf(int seat, int segments, int rings) {
    const engine::render::MeshData sphere = engine::render::SphereMesh(kMarbleRadius, segments, rings);
    // Marbles are placed relative to their corner's centroid, the point where CreateCorner puts
    // the object, so the mesh and the pick box share one origin.
    const glm::vec2 middle = board_geometry::CornerCentroid(seat);
    engine::render::MeshData marbles;
    for (const auto& location : GameDefine::Board::basefixedArea[static_cast<std::size_t>(seat)]) {
        const glm::vec2 at = board_geometry::HolePoint(location) - middle;
        marbles.Append(sphere, glm::translate(glm::mat4(1.0f), glm::vec3(at, 0.0f)));
    }
    // The colour goes into the vertices after the last marble is appended, which lets one occupied
    // material serve six differently coloured corners.
    marbles.Fill(palette::Seat(seat));
    return std::make_shared<engine::render::Mesh>(std::move(marbles));
}

std::shared_ptr<engine::render::Material> OccupiedMaterial() {
    auto m = std::make_shared<engine::render::Material>();
    m->vertexColor = true;
    m->specular = Color(0.95f, 0.95f, 0.95f, 1.0f);
    m->shininess = 90.0f;
    m->rim = Color(0.28f, 0.28f, 0.28f, 1.0f);
    m->rimPower = 3.0f;
    m->reflectivity = 0.35f;
    return m;
}

std::shared_ptr<engine::render::Material> EmptyMaterial() {
    auto m = std::make_shared<engine::render::Material>();
    m->color = engine::render::ColorFromHex(0x8C9299);
    m->specular = Color(0.25f, 0.25f, 0.25f, 1.0f);
    m->shininess = 24.0f;
    m->rim = Color(0.08f, 0.09f, 0.1f, 1.0f);
    return m;
}

// --- The mat ---------------------------------------------------------------------------------

// Signed distance to a rounded rectangle of half size `half` and corner radius `r`.
float RoundedBoxDistance(glm::vec2 p, glm::vec2 half, float r) {
    // Distance past an inner box that is smaller by r on each side; taking r off again afterwards
    // rounds the corners. For half (12.9, 16.05) and r 2.3, the point (12.9, 0) gives q = (2.3,
    // -13.75) and 2.3 + 0 - 2.3 = 0, right on the edge.
    const glm::vec2 q = glm::abs(p) - half + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// The mat's picture: a dark card with a thin gold edge, in a soft shadow.
Image MatImage(int width, int height, glm::vec2 quad) {
    Image image(width, height);
    const glm::vec2 half(kMatWidth * 0.5f, kMatHeight * 0.5f);
    const Color top = engine::render::ColorFromHex(0x22344D, 0.9f);
    const Color bottom = engine::render::ColorFromHex(0x111B2B, 0.9f);
    const Color edge = engine::render::ColorFromHex(0xE8B04B, 0.75f);
    const float pixel = quad.x / static_cast<float>(width);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const glm::vec2 p((static_cast<float>(x) + 0.5f) / static_cast<float>(width) * quad.x - quad.x * 0.5f,
                              quad.y * 0.5f - (static_cast<float>(y) + 0.5f) / static_cast<float>(height) * quad.y);
            const float d = RoundedBoxDistance(p, half, kMatCorner);
            const float inside = 1.0f - glm::smoothstep(-pixel, pixel, d);
            // The shadow starts 0.4 inside the card's edge at 0.45 and reaches 0 at kMatShadow
            // outside it, so no gap shows under the card's smoothed border.
            const float shadowAlpha = 0.45f * (1.0f - glm::smoothstep(-0.4f, kMatShadow, d));
            // Above and below the card this factor leaves the range 0 to 1, but `inside` is 0
            // there and the colour is not used.
            Color c = glm::mix(bottom, top, (p.y + half.y) / (2.0f * half.y));
            // A line centred 0.33 inside the edge, full for 0.1 to either side and then fading
            // over 1.5 pixels. At 192 pixels across, that fade ends about 0.32 from the line's
            // middle, just short of the card's edge.
            const float ring = 1.0f - glm::smoothstep(0.1f, 0.1f + 1.5f * pixel, std::abs(d + 0.33f));
            c = glm::mix(c, edge, ring * edge.a);
            // Alpha is blended apart from the colour, from the shadow's strength outside to the
            // card's own value inside, and replaces the mixed alpha of `out` below.
            const float alpha = glm::mix(shadowAlpha, c.a, inside);
            const Color shade(0.0f, 0.0f, 0.02f, 1.0f);
            Color out = glm::mix(shade, c, inside);
            out.a = alpha;
            image.At(x, y) = engine::render::ToRgba8(out);
        }
    }
    return image;
}

// --- Objects ---------------------------------------------------------------------------------

engine::TextMesh* CreateLabel(engine::Transform* room, const std::string& name, const glm::vec3& at, float size,
                              const glm::quat& faceCamera, const std::shared_ptr<engine::render::SdfFont>& font) {
    engine::GameObject* object = engine::GameObject::Create(name, room);
    object->transform().SetLocalPosition(at);
    // This sets the world rotation, so the label faces the camera whatever turn its parent has at
    // this moment.
    object->transform().SetRotation(faceCamera);
    auto* text = object->AddComponent<engine::TextMesh>();
    text->SetFont(font);
    engine::render::TextOptions options;
    options.fontSize = size;
    options.align = engine::render::TextAlign::Center;
    options.anchor = engine::render::TextAnchor::Middle;
    options.lineSpacing = 0.95f;
    text->SetOptions(options);
    auto& style = text->material().text;
    style.outlineColor = palette::TextOutline();
    style.outlineWidth = 0.12f;
    style.shadowColor = Color(0.0f, 0.0f, 0.0f, 0.55f);
    style.shadowOffset = {0.05f, -0.07f};
    return text;
}

// Gives an object a box to be tapped and the number that tells what was tapped: a seat for a
// corner, kBoardIndex for the board. The collider starts disabled, so it has to be enabled before
// the object can be picked.
ObjectOnTouch* AddPickable(engine::GameObject* object, int index, const glm::vec3& box, const glm::vec3& centre) {
    object->AddComponent<engine::BoxCollider>(box, centre)->SetEnabled(false);
    auto* pickable = object->AddComponent<ObjectOnTouch>();
    pickable->index = index;
    return pickable;
}

ObjectOnTouch* CreateBoard(const RoomLook& look, engine::Transform* model) {
    engine::GameObject* board = engine::GameObject::Create("Board", model);
    board->AddComponent<engine::MeshRenderer>(look.slab, look.wood);
    engine::GameObject* shadow = engine::GameObject::Create("Shadow", &board->transform());
    // Positive z points away from the viewer, so the shadow lies 0.6 below the slab's thickness,
    // shifted right and down.
    shadow->transform().SetLocalPosition({0.35f, -0.45f, board_art::kThickness + 0.6f});
    shadow->AddComponent<engine::MeshRenderer>(look.shadow, look.shadowMaterial);
    const glm::vec3 bounds(2.0f * kPictureHalfSide, 2.0f * kPictureHalfSide, board_art::kThickness);
    return AddPickable(board, ConfigGameRoom::kBoardIndex, bounds, {0.0f, 0.0f, bounds.z * 0.5f});
}

ObjectOnTouch* CreateCorner(const RoomLook& look, engine::Transform* model, int seat) {
    engine::GameObject* corner = engine::GameObject::Create("Corner" + std::to_string(seat), model);
    // The z is 0.12 - 0.64 = -0.52: the marbles' centres stand 0.52 above the surface and their
    // lowest points reach 0.12 into the holes.
    corner->transform().SetLocalPosition(glm::vec3(board_geometry::CornerCentroid(seat), kMarbleSink - kMarbleRadius));
    const auto index = static_cast<std::size_t>(seat);
    corner->AddComponent<engine::MeshRenderer>(look.thumbnailMarbles[index], look.empty);
    auto* detail = corner->AddComponent<MarbleDetail>();
    detail->coarse = look.thumbnailMarbles[index];
    detail->fine = look.marbles[index];
    // In board units, like the mesh itself, because the scale to world size sits on the parent
    // model.
    detail->marbleRadius = kMarbleRadius;
    // The corner's triangle of holes, with room to spare for a forgiving tap.
    return AddPickable(corner, seat, {5.6f, 5.6f, 2.0f * kMarbleRadius}, glm::vec3(0.0f));
}

engine::GameObject* CreateMat(const RoomLook& look, engine::Transform* model) {
    engine::GameObject* mat = engine::GameObject::Create("Mat", model);
    mat->transform().SetLocalPosition({0.0f, kMatCentreY, kMatDepth});
    mat->AddComponent<engine::MeshRenderer>(look.mat, look.matMaterial);
    return mat;
}

}  // namespace

// The mat's size in world units, without the soft shadow that reaches past it.
glm::vec2 Footprint() { return glm::vec2(kMatWidth, kMatHeight) * kModelScale; }

RoomLook MakeRoomLook() {
    // The room boards share the match board's slab, with their holes painted on the wood.
    const board_art::BoardLook board = board_art::MakeBoardLook(64);
    RoomLook look;
    look.slab = board.slab;
    look.shadow = board.shadow;
    look.shadowMaterial = board.shadowMaterial;
    // A copy of the material, so that the texture set below does not replace the one on the board
    // look's own wood.
    look.wood = std::make_shared<engine::render::Material>(*board.wood);
    auto& pictures = engine::RenderSystem::Get().pictures();
    // The rooms come into view only when the player opens them: their pictures are read then.
    look.wood->texture = pictures.TextureWhenShown("room-board-" + std::to_string(kBoardTextureSize),
                                                   glm::ivec2(kBoardTextureSize),
                                                   [] { return HoledBoardImage(kBoardTextureSize); });

    for (int seat = 0; seat < palette::kSeatCount; ++seat) {
        const auto index = static_cast<std::size_t>(seat);
        look.marbles[index] = MarblesOf(seat, kMarbleSegments, kMarbleRings);
        look.thumbnailMarbles[index] = MarblesOf(seat, kThumbnailSegments, kThumbnailRings);
    }
    look.occupied = OccupiedMaterial();
    look.empty = EmptyMaterial();

    const glm::vec2 quad(kMatWidth + 2.0f * kMatShadow, kMatHeight + 2.0f * kMatShadow);
    look.mat = std::make_shared<engine::render::Mesh>(engine::render::QuadMesh(quad));
    look.matMaterial = std::make_shared<engine::render::Material>();
    look.matMaterial->shading = engine::render::Shading::Unlit;
    look.matMaterial->blend = engine::render::BlendMode::AlphaBlend;
    // `quad` is captured by value because the painting may happen after this function has
    // returned. The picture's name spells out its size as text and has to follow the two
    // constants.
    look.matMaterial->texture = pictures.TextureWhenShown("room-mat-192x236", glm::ivec2(kMatPictureWidth, kMatPictureHeight),
                                                          [quad] { return MatImage(kMatPictureWidth, kMatPictureHeight, quad); });
    return look;
}

RoomParts CreateRoom(const RoomLook& look, int index, const RoomPose& pose, engine::Transform* parent) {
    RoomParts parts;
    parts.object = engine::GameObject::Create("Room" + std::to_string(index), parent);
    parts.object->transform().SetPosition(pose.position);
    engine::Transform* room = &parts.object->transform();
    parts.selectMaterial = look.occupied;
    parts.unselectMaterial = look.empty;

    // The turn and scale go on this inner object and not on the room, which is why the labels,
    // made as the room's own children, multiply by kModelScale themselves.
    engine::GameObject* model = engine::GameObject::Create("Model", room);
    model->transform().SetLocalRotation(pose.layFlat);
    model->transform().SetLocalScale(glm::vec3(kModelScale));
    parts.board = CreateBoard(look, &model->transform());
    for (int seat = 0; seat < ConfigGameRoom::kSeatCount; ++seat) {
        parts.corner[static_cast<std::size_t>(seat)] = CreateCorner(look, &model->transform(), seat);
    }
    parts.background = {CreateMat(look, &model->transform())};

    auto font = engine::RenderSystem::Get().fonts().Load("English-SDF");
    // Board point (x, y) lies at room point (x, -, y) once laid flat.
    parts.roomLabel = CreateLabel(room, "Name", glm::vec3(0.0f, 0.4f, kNameY) * kModelScale, kNameSize * kModelScale,
                                  pose.faceCamera, font);
    for (int seat = 0; seat < ConfigGameRoom::kSeatCount; ++seat) {
        // The label's place along its corner's direction, still in board axes; the board's y
        // becomes the room's z, and kLabelLift becomes the height.
        const glm::vec2 middle = board_geometry::CornerDirection(seat) * kLabelRadius;
        parts.label[static_cast<std::size_t>(seat)] =
            CreateLabel(room, "Label" + std::to_string(seat), glm::vec3(middle.x, kLabelLift, middle.y) * kModelScale,
                        kLabelSize * kModelScale, pose.faceCamera, font);
    }
    return parts;
}

}  // namespace content::room_art
