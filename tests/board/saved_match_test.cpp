// The text form of an interrupted match: what is written reads back the same, and a text that
// is damaged, or describes a position the game cannot reach, reads back as nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/board.hpp"
#include "board/saved_match.hpp"

using namespace GameDefine;

namespace {

// Seat 0 (a person) on its base but for one ball a step out; seat 2 (a strong computer) home on
// its target, first to finish.
SavedMatch TwoSeats() {
    SavedMatch match;
    SavedSeat person;
    person.info = {0, PlayerType::Human, ComputerLevel::normal};
    person.stepCount = 12;
    person.balls = Board::basefixedArea[0];
    SavedSeat computer;
    computer.info = {2, PlayerType::AI, ComputerLevel::strong};
    computer.stepCount = 11;
    computer.isCompleted = true;
    computer.place = 1;
    // A finished seat has to stand on its target, the base area opposite its own, or the decoder
    // refuses the match.
    computer.balls = Board::basefixedArea[static_cast<size_t>(Board::OppositeArea[2])];
    // Replaces the tip ball, so this seat's balls are written starting 4,4 4,1, the text that the
    // damaged cases search for.
    person.balls[0] = {4, 4};
    match.seats = {person, computer};
    match.currentSeat = 0;
    match.longJump = false;
    return match;
}

// Changes the first occurrence only. A pattern that is not found fails the test, since the
// unchanged text would leave the case decoding a sound match.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(SavedMatch, WhatIsWrittenReadsBackTheSame) {
    SavedMatch match = TwoSeats();
    std::string fault;
    // A refused text gives an empty optional, which equals no match, so the comparison fails and
    // prints the fault.
    EXPECT_EQ(DecodeSavedMatch(EncodeSavedMatch(match), fault), match) << fault;

    // A computer's end-game aim and every level survive too.
    match.seats[1].info.aiLevel = ComputerLevel::weak;
    // The limit itself is still accepted, while the refusal cases below use 100001.
    match.seats[0].stepCount = kMaxSavedStepCount;
    match.longJump = true;
    SavedSeat third;
    third.info = {4, PlayerType::AI, ComputerLevel::normal};
    third.balls = Board::basefixedArea[4];
    third.lastBall = 7;
    third.lastTargetLocationIndex = 9;
    match.seats.push_back(third);
    // This is a seat number, not an index into seats: seat 4 is the third entry here.
    match.currentSeat = 4;
    EXPECT_EQ(DecodeSavedMatch(EncodeSavedMatch(match), fault), match) << fault;
}

TEST(SavedMatch, ADamagedOrImpossibleMatchIsRefusedWithItsReason) {
    const std::string good = EncodeSavedMatch(TwoSeats());
    // After the level come the turn count, finished flag, place, last ball and target index, then
    // the ten balls. A last ball of -1 is what a seat without an aim carries.
    const std::string personLine = "seat 0 human normal 12 0 0 -1 0 4,4 4,1";
    const std::string computerLine = "seat 2 computer strong 11 1 1 -1 0";
    // Some edits change a second field so that the wanted rule is the one that fails. The case
    // with seats out of order also moves the current seat to 5, or that seat would be unoccupied.
    // The seat that is finished away from home takes place 2, because place 1 is held; it is also
    // the current seat, yet the reason expected is the disagreement. A lone finisher in place 2
    // leaves a gap at 1, and place 3 exceeds the two seats.
    const struct {
        const char* what;
        // Dropping the last four characters damages the final seat's tenth ball. The hole 12,4 is
        // held by seat 2, so that case clashes between two seats, where 4,1 twice clashes within
        // one.
        std::string text;
        const char* reason;  // a part of the fault's text
    } cases[] = {
        {"empty", "", "version"},
        {"another version", Replace(good, "sternhalma-match 1", "sternhalma-match 2"), "version"},
        {"cut short after the header", good.substr(0, good.find("\ncurrent")), "version"},
        {"cut short in a seat", good.substr(0, good.size() - 4), "no seat"},
        {"a stray byte in a number", Replace(good, "current 0", "current 0x"), "unreadable"},
        {"a long-jump flag of 2", Replace(good, "longjump 0", "longjump 2"), "unreadable"},
        {"no seats", good.substr(0, good.find("\nseat")), "version"},
        {"an unknown occupant", Replace(good, "seat 0 human", "seat 0 robot"), "no seat"},
        {"an unknown level", Replace(good, "computer strong", "computer mighty"), "no seat"},
        {"nine balls", Replace(good, "4,4 4,1", "4,1"), "no seat"},
        {"a hole that is no number", Replace(good, "4,4 4,1", "4,a 4,1"), "no seat"},
        {"a ball off the board", Replace(good, "4,4 4,1", "0,0 4,1"), "off the board"},
        {"a number beyond int", Replace(good, "4,4 4,1", "4,99999999999 4,1"), "no seat"},
        {"two balls on one hole", Replace(good, "4,4 4,1", "4,1 4,1"), "taken hole"},
        {"two seats on one hole", Replace(good, "4,4 4,1", "12,4 4,1"), "taken hole"},
        {"a negative turn count", Replace(good, personLine, "seat 0 human normal -1 0 0 -1 0 4,4 4,1"), "turn count"},
        {"a turn count beyond any match",
         Replace(good, personLine, "seat 0 human normal 100001 0 0 -1 0 4,4 4,1"), "turn count"},
        {"a seat number of 7", Replace(good, "seat 2 computer", "seat 7 computer"), "order"},
        {"seats out of order", Replace(Replace(good, "seat 0 human", "seat 5 human"), "current 0", "current 5"), "order"},
        {"the current seat empty", Replace(good, "current 0", "current 4"), "not occupied"},
        {"the current seat finished", Replace(good, "current 0", "current 2"), "already finished"},
        {"finished without its balls home", Replace(good, personLine, "seat 0 human normal 12 1 2 -1 0 4,4 4,1"),
         "disagrees"},
        {"home but not finished", Replace(good, computerLine, "seat 2 computer strong 11 0 0 -1 0"), "disagrees"},
        {"a place while playing on", Replace(good, personLine, "seat 0 human normal 12 0 1 -1 0 4,4 4,1"), "place"},
        {"a place beyond the seats", Replace(good, computerLine, "seat 2 computer strong 11 1 3 -1 0"), "place"},
        {"the first place missing", Replace(good, computerLine, "seat 2 computer strong 11 1 2 -1 0"), "1, 2"},
        {"a last ball beyond ten", Replace(good, computerLine, "seat 2 computer strong 11 1 1 10 0"), "no ball"},
        {"a target index beyond ten", Replace(good, computerLine, "seat 2 computer strong 11 1 1 -1 10"), "no hole"},
        {"a person with a computer's aim", Replace(good, personLine, "seat 0 human normal 12 0 0 3 0 4,4 4,1"),
         "computer's aim"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a reason left by an earlier one cannot satisfy the search.
        std::string fault;
        EXPECT_EQ(DecodeSavedMatch(c.text, fault), std::nullopt) << c.what;
        EXPECT_NE(fault.find(c.reason), std::string::npos) << c.what << ": " << fault;
    }
}

}  // namespace
