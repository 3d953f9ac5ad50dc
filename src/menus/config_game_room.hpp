#pragma once
// One room of the main menu: a small star board whose six corners are the seats of a match.
// A tap on its board opens it; while it is open, a tap on a corner cycles that seat's occupant
// (human, computer, strong computer, weak computer, nobody). Each room keeps its seating in the
// settings store under "Rm-<room>P<seat>", and receives a preset seating on the first run.
//
// Movements (tweens of the room's world position, 0.2 s, linear): zoomed in to the open
// position in front of the menu camera, shown in its place in the rooms panel, or hidden.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.hpp"

namespace engine {
class GameObject;
class TextMesh;
namespace render {
struct Material;
class SdfFont;
}  // namespace render
}  // namespace engine
class ObjectOnTouch;

class ConfigGameRoom : public engine::Component {
public:
    static constexpr int kSeatCount = 6;
    // The number the room's board reports; corners report their seat.
    static constexpr int kBoardIndex = 10;
    // Occupant codes run from 0 (human) to kEmptySeat (nobody).
    static constexpr int kEmptySeat = 4;
    // Where an open room stands, in front of the menu camera.
    static constexpr glm::vec3 kOpenPosition{0.0f, 20.0f, 1.0f};

    // Label texts by language (0 English, 1 Traditional, 2 Simplified Chinese): entries 0-4 name
    // the occupant codes, entry 5 is the word for room.
    static constexpr std::array<std::array<std::string_view, 6>, 3> text{{
        {"HUMAN", "AI", "AI\nStrong", "AI\nWeak", "NONE", "Room"},
        {"人", "電腦", "強電腦", "弱電腦", "無", "房間"},
        {"人", "电脑", "强电脑", "弱电脑", "无", "房间"},
    }};

    ConfigGameRoom();
    void Awake() override;

    // Receiver of "SelectObject": the board (kBoardIndex) asks for the room to be opened
    // (boardPicked), a corner cycles its seat.
    void SelectObject(int index);
    // True when at least one seat is occupied.
    bool hasPlayer() const;
    // The stored key of a seat: "Rm-" + room + "P" + seat.
    std::string savedName(int color) const;
    // Reads the six codes; a missing or out-of-range value reads as human (0).
    void LoadSavedData();
    void SaveData();
    // Takes the room's preset seating and stores it.
    void InitialSetup();
    // Switches the labels' language and font ("English-SDF", "ChineseT-SDF", "ChineseS-SDF").
    void ChangeLanguage(int number);
    void LoadFont(const std::shared_ptr<const engine::render::SdfFont>& font);

    void ZoomIn();
    void ZoomOut();
    void ShowUp();
    void Hidden();
    // Tween completions.
    void EnableCorner();
    void EnableBoard();

    // Redraws a seat: its corner's material, and with `hasLabel` its label's text.
    void Reflesh(int index, bool hasLabel);

    // "Room 1" for room index 0, in the current language.
    std::string RoomName() const;
    // The first-run seating of a room index; an index without a preset of its own gets room 0's.
    static std::array<int, kSeatCount> Preset(int roomIndex);
    // Every text of the table, for building the glyph sets of the fonts.
    static std::string AllTexts();

    // Scene values.
    int roomIndex = 0;
    // Opens the room whose board was picked: set by the scene's wiring to the open room's panel.
    std::function<void(ConfigGameRoom* room)> boardPicked;
    engine::TextMesh* roomLabel = nullptr;
    std::array<engine::TextMesh*, kSeatCount> label{};
    std::array<ObjectOnTouch*, kSeatCount> corner{};
    ObjectOnTouch* board = nullptr;
    // Element 0 is hidden while the room is open.
    std::vector<engine::GameObject*> background;
    std::shared_ptr<engine::render::Material> selectMaterial;
    std::shared_ptr<engine::render::Material> unselectMaterial;

    glm::vec3 hiddenPosition{0.0f};
    int language = 0;
    std::array<int, kSeatCount> players{};

private:
    void SetCornersTouchable(bool state);
    void SetBackgroundShown(bool shown);
    void MoveTo(const glm::vec3& target, const char* oncomplete);
};
