/*
 * Converts a match to lines of text and back, and judges whether a match can be played on.
 * Decoding has two stages: small parsers, which return nothing for malformed text, build the
 * match, and then SavedMatchFault checks that its values fit each other and the board. Encoding
 * checks nothing, so a doubtful match must be passed to SavedMatchFault by the caller. The field
 * order is written in EncodeSavedMatch and read by position in ParseSeat, so the two must change
 * together, along with kSeatFields.
 */
#include "board/saved_match.hpp"

#include <algorithm>
#include <charconv>
#include <set>
#include <utility>

#include "board/board_lattice.hpp"
#include "board/seat_progress.hpp"

namespace GameDefine {
namespace {

// Compared as a whole line, so text that opens with any other number is refused before a field is
// read.
constexpr std::string_view kHeader = "sternhalma-match 1";
// "seat", the seat number, occupant, level, turns, finished, place, last ball, its target, ten holes.
constexpr size_t kSeatFields = 9 + Board::areaSize;

// Keeps empty pieces: "a,,b" gives "a", "" and "b", and empty text gives one empty piece. A
// doubled or trailing separator therefore upsets the field counts that callers test. The pieces
// are views into `text` and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// The number must use up the whole text: "12x" stops early, "+5" and " 5" do not parse, and a
// value too large for 32 bits reports an error. All of these give nothing.
std::optional<int32_t> Integer(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<bool> Flag(std::string_view text) {
    if (text == "0") return false;
    if (text == "1") return true;
    return std::nullopt;
}

std::optional<Location> Hole(std::string_view text) {
    const std::vector<std::string_view> parts = Split(text, ',');
    if (parts.size() != 2) return std::nullopt;
    const auto i = Integer(parts[0]);
    const auto y = Integer(parts[1]);
    if (!i || !y) return std::nullopt;
    return Location{*i, *y};
}

const char* OccupantName(PlayerType type) { return type == PlayerType::AI ? "computer" : "human"; }

std::optional<PlayerType> Occupant(std::string_view text) {
    if (text == "human") return PlayerType::Human;
    if (text == "computer") return PlayerType::AI;
    return std::nullopt;
}

// Compares with LevelName, which also does the writing, so the two directions cannot drift apart.
std::optional<ComputerLevel> Level(std::string_view text) {
    for (ComputerLevel level : {ComputerLevel::weak, ComputerLevel::normal, ComputerLevel::strong}) {
        if (text == LevelName(level)) return level;
    }
    return std::nullopt;
}

// A "key value" line whose value is one integer.
std::optional<int32_t> Field(std::string_view line, std::string_view key) {
    const std::vector<std::string_view> parts = Split(line, ' ');
    if (parts.size() != 2 || parts[0] != key) return std::nullopt;
    return Integer(parts[1]);
}

// Checks form only; ranges and agreement between fields are left to SeatFault. The field count is
// tested first, which keeps the fixed indices below, up to the last hole, within `parts`.
std::optional<SavedSeat> ParseSeat(std::string_view line) {
    const std::vector<std::string_view> parts = Split(line, ' ');
    if (parts.size() != kSeatFields || parts[0] != "seat") return std::nullopt;
    const auto color = Integer(parts[1]);
    const auto type = Occupant(parts[2]);
    const auto level = Level(parts[3]);
    const auto steps = Integer(parts[4]);
    const auto completed = Flag(parts[5]);
    const auto place = Integer(parts[6]);
    const auto lastBall = Integer(parts[7]);
    const auto lastTarget = Integer(parts[8]);
    if (!color || !type || !level || !steps || !completed || !place || !lastBall || !lastTarget) return std::nullopt;
    SavedSeat seat;
    seat.info = {*color, *type, *level};
    seat.stepCount = *steps;
    seat.isCompleted = *completed;
    seat.place = *place;
    seat.lastBall = *lastBall;
    seat.lastTargetLocationIndex = *lastTarget;
    for (size_t k = 0; k < Board::areaSize; ++k) {
        const auto hole = Hole(parts[9 + k]);
        if (!hole) return std::nullopt;
        seat.balls[k] = *hole;
    }
    return seat;
}

// Indexes OppositeArea by the seat number, so the number must already be known to lie in 0-5.
bool AllHome(const SavedSeat& seat) {
    const auto opposite = static_cast<size_t>(Board::OppositeArea[static_cast<size_t>(seat.info.color)]);
    return IsSeatCompleted(Board::basefixedArea[opposite], seat.balls);
}

std::string SeatFault(const SavedSeat& seat, size_t seatCount) {
    const std::string who = "seat " + std::to_string(seat.info.color);
    if (seat.stepCount < 0 || seat.stepCount > kMaxSavedStepCount) return who + " has an impossible turn count";
    if (seat.lastBall < -1 || seat.lastBall >= Board::areaSize) return who + " names no ball of its own";
    if (seat.lastTargetLocationIndex < 0 || seat.lastTargetLocationIndex >= Board::areaSize) {
        return who + " aims at no hole of its target";
    }
    if (seat.lastBall >= 0 && seat.info.type != PlayerType::AI) return who + " is a person with a computer's aim";
    // Must agree both ways: ten balls home with the flag at 0 is refused just as nine home with
    // the flag at 1.
    if (seat.isCompleted != AllHome(seat)) return who + "'s finished flag disagrees with its balls";
    const bool placed = seat.place >= 1 && seat.place <= static_cast<int32_t>(seatCount);
    // With three seats, a finished seat needs place 1, 2 or 3, and an unfinished one needs 0.
    if (seat.isCompleted ? !placed : seat.place != 0) return who + " has an impossible place";
    return "";
}

}  // namespace

std::string EncodeSavedMatch(const SavedMatch& match) {
    std::string text(kHeader);
    text += "\nlongjump " + std::to_string(match.longJump ? 1 : 0);
    text += "\ncurrent " + std::to_string(match.currentSeat);
    for (const SavedSeat& seat : match.seats) {
        // A person's unfinished seat 0 after 12 turns, at normal level and with no aim, begins
        // "seat 0 human normal 12 0 0 -1 0"; its ten hole keys follow.
        text += "\nseat " + std::to_string(seat.info.color) + ' ' + OccupantName(seat.info.type) + ' ' +
                LevelName(seat.info.aiLevel) + ' ' + std::to_string(seat.stepCount) + ' ' +
                (seat.isCompleted ? '1' : '0') + ' ' + std::to_string(seat.place) + ' ' +
                std::to_string(seat.lastBall) + ' ' + std::to_string(seat.lastTargetLocationIndex);
        for (const Location& hole : seat.balls) text += ' ' + hole.key();
    }
    // No newline ends the text: decoding would take the empty piece after it for a seat line and
    // refuse the match.
    return text;
}

std::optional<SavedMatch> DecodeSavedMatch(std::string_view text, std::string& fault) {
    const std::vector<std::string_view> lines = Split(text, '\n');
    // Four lines are the header, the rule, the current seat and at least one seat. The size test
    // also has to precede the reads of lines[0] to lines[2].
    if (lines.size() < 4 || lines[0] != kHeader) {
        fault = "not a saved match of this version";
        return std::nullopt;
    }
    const auto longJump = Field(lines[1], "longjump");
    const auto current = Field(lines[2], "current");
    if (!longJump || (*longJump != 0 && *longJump != 1) || !current) {
        fault = "the rule or the current seat is unreadable";
        return std::nullopt;
    }
    SavedMatch match;
    match.longJump = *longJump == 1;
    match.currentSeat = *current;
    for (size_t k = 3; k < lines.size(); ++k) {
        auto seat = ParseSeat(lines[k]);
        if (!seat) {
            fault = "line " + std::to_string(k + 1) + " is no seat";
            return std::nullopt;
        }
        match.seats.push_back(std::move(*seat));
    }
    // Overwrites whatever the caller had in `fault`, so it is empty after a successful decode.
    fault = SavedMatchFault(match);
    if (!fault.empty()) return std::nullopt;
    return match;
}

std::string SavedMatchFault(const SavedMatch& match) {
    if (match.seats.empty() || match.seats.size() > Board::seatCount) return "the number of seats is impossible";
    // Location defines equality but no order, so the set is given one: by i, then by y.
    std::set<Location, bool (*)(const Location&, const Location&)> holes(
        [](const Location& a, const Location& b) { return std::pair(a.i, a.y) < std::pair(b.i, b.y); });
    for (const LatticePoint& point : BoardLattice::CreationOrder()) holes.insert(point.location);
    std::vector<int32_t> places;
    int32_t previous = -1;
    const SavedSeat* current = nullptr;
    for (const SavedSeat& seat : match.seats) {
        // Starting from -1, one comparison refuses negative, repeated and descending numbers. This
        // line must stay ahead of SeatFault, which uses the number as an array index.
        if (seat.info.color <= previous || seat.info.color >= Board::seatCount) return "the seats are out of order";
        previous = seat.info.color;
        if (std::string fault = SeatFault(seat, match.seats.size()); !fault.empty()) return fault;
        for (const Location& ball : seat.balls) {
            // Each hole leaves the set when a ball takes it, so a second ball there is caught too.
            if (holes.erase(ball) == 0) {
                return "a ball of seat " + std::to_string(seat.info.color) + " is off the board or on a taken hole";
            }
        }
        if (seat.isCompleted) places.push_back(seat.place);
        if (seat.info.color == match.currentSeat) current = &seat;
    }
    // Once sorted, the places must read 1, 2, 3 without gap or repeat: {2, 1} passes, while {1, 3}
    // and {1, 1} both fail at the second entry.
    std::sort(places.begin(), places.end());
    for (size_t k = 0; k < places.size(); ++k) {
        if (places[k] != static_cast<int32_t>(k + 1)) return "the finishing places are not 1, 2, ...";
    }
    if (!current) return "the current seat is not occupied";
    // This also refuses a match in which every seat has finished, since whichever seat is current
    // is then a finished one.
    if (current->isCompleted) return "the current seat has already finished";
    return "";
}

}  // namespace GameDefine
