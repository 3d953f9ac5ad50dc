/*
 * Keeps six occupant codes for one room and mirrors them in corner materials, label texts and the
 * settings store. Awake reads the codes before it draws them, taps change them in memory, and
 * ZoomOut or InitialSetup writes them back. The slides govern what can be touched: opening turns
 * the board off at once and the corners on at arrival, while returning to the panel turns the
 * board on at arrival.
 */
#include "menus/config_game_room.hpp"

#include "camera/object_on_touch.hpp"
#include "engine/core/object.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/runtime/render_system.hpp"
#include "engine/runtime/renderable.hpp"
#include "engine/tween/tween.hpp"

namespace {

constexpr float kMoveTime = 0.2f;

// The row is the room index and the column the seat, so room 2 has its person at seat 3 and strong
// computers at seats 1 and 5.
constexpr std::array<std::array<int, ConfigGameRoom::kSeatCount>, 6> kPresets{{
    {0, 4, 4, 1, 4, 4},  // a person against a computer across the board
    {0, 4, 4, 0, 4, 4},  // two people
    {4, 2, 4, 0, 4, 2},  // a person against two strong computers
    {0, 4, 0, 4, 0, 4},  // three people
    {0, 1, 4, 1, 0, 4},  // two people, two computers
    {0, 1, 3, 0, 1, 3},  // two people, two computers, two weak computers
}};

constexpr std::array<const char*, 3> kFonts{"English-SDF", "ChineseT-SDF", "ChineseS-SDF"};

// Keeps the index within the three rows of the font and text tables; a language of 7 or -1 falls
// back to row 0.
int LanguageRow(int language) { return language >= 0 && language < 3 ? language : 0; }

}  // namespace

ConfigGameRoom::ConfigGameRoom() {
    Expose("SelectObject", &ConfigGameRoom::SelectObject);
    Expose("EnableCorner", &ConfigGameRoom::EnableCorner);
    Expose("EnableBoard", &ConfigGameRoom::EnableBoard);
}

void ConfigGameRoom::Awake() {
    // The position the scene gave the room is its hidden place, so it has to be read before any
    // slide moves the room. ShowUp later reuses its x and z.
    hiddenPosition = transform().position();
    LoadSavedData();
    for (int seat = 0; seat < kSeatCount; ++seat) Reflesh(seat, false);
    if (roomLabel) roomLabel->SetText(RoomName());
}

void ConfigGameRoom::SelectObject(int index) {
    if (index == kBoardIndex) {
        if (boardPicked) boardPicked(this);
        return;
    }
    if (index < 0 || index >= kSeatCount) return;
    int& code = players[static_cast<std::size_t>(index)];
    // The modulus is 5, so code 3 goes to 4 (nobody) and 4 wraps to 0 (human). The new code stays
    // in memory until SaveData runs.
    code = (code + 1) % (kEmptySeat + 1);
    Reflesh(index, true);
}

bool ConfigGameRoom::hasPlayer() const {
    for (int code : players) {
        if (code != kEmptySeat) return true;
    }
    return false;
}

// Room 2, seat 3 gives "Rm-2P3". The raw room index is used here, while RoomName shows the index
// plus one.
std::string ConfigGameRoom::savedName(int color) const {
    return "Rm-" + std::to_string(roomIndex) + "P" + std::to_string(color);
}

void ConfigGameRoom::LoadSavedData() {
    auto& store = engine::Prefs::Get();
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const int code = store.GetInt(savedName(seat), 0);
        players[static_cast<std::size_t>(seat)] = code >= 0 && code <= kEmptySeat ? code : 0;
    }
}

void ConfigGameRoom::SaveData() {
    auto& store = engine::Prefs::Get();
    engine::KeyValueStore::Group together(store);  // the six seats change as one
    for (int seat = 0; seat < kSeatCount; ++seat) store.SetInt(savedName(seat), players[static_cast<std::size_t>(seat)]);
}

std::array<int, ConfigGameRoom::kSeatCount> ConfigGameRoom::Preset(int roomIndex) {
    const bool own = roomIndex >= 0 && roomIndex < static_cast<int>(kPresets.size());
    return kPresets[own ? static_cast<std::size_t>(roomIndex) : 0];
}

void ConfigGameRoom::InitialSetup() {
    players = Preset(roomIndex);
    SaveData();
    for (int seat = 0; seat < kSeatCount; ++seat) Reflesh(seat, false);
}

void ConfigGameRoom::ChangeLanguage(int number) {
    // The language starts at 0, so a first call with 0 returns here and the fonts and name set up
    // earlier stay.
    if (number == language) return;
    language = number;
    const char* name = kFonts[static_cast<std::size_t>(LanguageRow(number))];
    LoadFont(engine::RenderSystem::Get().fonts().Load(name));
    // The seat labels get the new font but keep their text; ZoomIn rewrites them in the new
    // language when the room is next opened.
    if (roomLabel) roomLabel->SetText(RoomName());
}

void ConfigGameRoom::LoadFont(const std::shared_ptr<const engine::render::SdfFont>& font) {
    for (engine::TextMesh* seatLabel : label) {
        if (seatLabel) seatLabel->SetFont(font);
    }
    if (roomLabel) roomLabel->SetFont(font);
}

std::string ConfigGameRoom::RoomName() const {
    return std::string(text[static_cast<std::size_t>(LanguageRow(language))][5]) + " " + std::to_string(roomIndex + 1);
}

std::string ConfigGameRoom::AllTexts() {
    std::string all;
    for (const auto& row : text) {
        for (std::string_view entry : row) all += entry;
    }
    return all;
}

void ConfigGameRoom::Reflesh(int index, bool hasLabel) {
    if (index < 0 || index >= kSeatCount) return;
    const auto seat = static_cast<std::size_t>(index);
    const int code = players[seat];
    // The corner is redrawn whatever hasLabel says. Callers pass false while the room is closed,
    // so that its seat labels stay as they are.
    if (corner[seat]) corner[seat]->ChangeMaterial(code == kEmptySeat ? unselectMaterial : selectMaterial);
    if (hasLabel && label[seat]) {
        label[seat]->SetText(std::string(text[static_cast<std::size_t>(LanguageRow(language))][static_cast<std::size_t>(code)]));
    }
}

void ConfigGameRoom::ZoomIn() {
    SetBackgroundShown(false);
    for (int seat = 0; seat < kSeatCount; ++seat) Reflesh(seat, true);
    // The board goes dead before the slide starts, so a second tap cannot ask for the same room
    // again on the way.
    if (board) board->SelectEnable(false);
    MoveTo(kOpenPosition, "EnableCorner");
}

// Blanks the labels, stops the corners taking taps and stores the seating, but does not move the
// room; ShowUp or Hidden does that.
void ConfigGameRoom::ZoomOut() {
    for (engine::TextMesh* seatLabel : label) {
        if (seatLabel) seatLabel->SetText("");
    }
    SetCornersTouchable(false);
    SaveData();
}

void ConfigGameRoom::ShowUp() { MoveTo({hiddenPosition.x, 0.0f, hiddenPosition.z}, "EnableBoard"); }

void ConfigGameRoom::Hidden() {
    // A slide still under way would otherwise carry the room back into view after it was hidden.
    engine::TweenSystem::Get().Stop(&gameObject());
    transform().SetPosition(hiddenPosition);
    if (board) board->SelectEnable(false);
}

void ConfigGameRoom::EnableCorner() { SetCornersTouchable(true); }

void ConfigGameRoom::EnableBoard() {
    if (board) board->SelectEnable(true);
    SetBackgroundShown(true);
}

void ConfigGameRoom::SetCornersTouchable(bool state) {
    for (ObjectOnTouch* seatCorner : corner) {
        if (seatCorner) seatCorner->SelectEnable(state);
    }
}

void ConfigGameRoom::SetBackgroundShown(bool shown) {
    if (!background.empty() && background.front()) background.front()->SetActive(shown);
}

void ConfigGameRoom::MoveTo(const glm::vec3& target, const char* oncomplete) {
    // The completion is passed by name, so it must match a name exposed in the constructor.
    engine::TweenSystem::Get().MoveTo(&gameObject(), target, {kMoveTime, false, engine::Ease::Linear, oncomplete});
}
