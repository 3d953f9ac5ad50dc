// From the start of the program through the rooms into a match of computers, to its results,
// back to the menu and into another match, all by the driver's taps and presses.
#include <gtest/gtest.h>

#include "program_rig.hpp"

namespace {

std::vector<int> Codes(const JsonValue& room) {
    std::vector<int> codes;
    for (const JsonValue& code : room.asArray()) codes.push_back(code.asInt());
    return codes;
}

TEST(MenuToMatch, RoomsLeadIntoMatchesAndTheResultsBackToTheMenu) {
    ProgramRig rig(8);
    rig.engine.LoadSceneNow("MainMenu");
    rig.Run("wait 0.5");
    JsonValue state = rig.State();
    EXPECT_EQ(state["scene"].asString(), "MainMenu");
    EXPECT_EQ(state["panel"].asString(), "main");
    EXPECT_EQ(state["language"].asString(), "English");
    ASSERT_EQ(state["rooms"].size(), 6u);
    EXPECT_EQ(state["openRoom"].asInt(), -1);

    rig.Run("key Escape\nwait 0.5");
    EXPECT_EQ(rig.State()["panel"].asString(), "quit");
    rig.Run("press Cancel\nwait 0.5");
    EXPECT_EQ(rig.State()["panel"].asString(), "main");

    rig.Run("press Start\nwait 0.5\ntap room 0 board\nwait 0.5");
    state = rig.State();
    EXPECT_EQ(state["panel"].asString(), "room");
    EXPECT_EQ(state["openRoom"].asInt(), 0);
    // The first room's person becomes a computer: one tap moves a seat on to the next occupant.
    const std::vector<int> before = Codes(state["rooms"][0]);
    ASSERT_EQ(before[0], 0);
    rig.Run("tap room 0 corner 0\nwait 0.3");
    std::vector<int> seating = before;
    seating[0] = 1;
    EXPECT_EQ(Codes(rig.State()["rooms"][0]), seating);

    rig.Run("press Play\nwait 0.5");
    state = rig.State();
    ASSERT_EQ(state["scene"].asString(), "GameScene");
    int computers = 0;
    for (const JsonValue& seat : state["seats"].asArray()) computers += seat["type"].asString() == "AI" ? 1 : 0;
    EXPECT_EQ(computers, static_cast<int>(state["seats"].size()));

    bool results = false;
    for (int k = 0; k < 120 && !results; ++k) {
        rig.Run("wait 5");
        results = rig.State()["panels"]["results"].asBool();
    }
    ASSERT_TRUE(results) << "the computers' match did not end";
    rig.Run("wait 2");
    EXPECT_EQ(rig.State()["results"].size(), state["seats"].size());

    rig.Run("press OK\nwait 0.5");
    state = rig.State();
    EXPECT_EQ(state["scene"].asString(), "MainMenu");
    EXPECT_EQ(state["panel"].asString(), "main");
    EXPECT_EQ(Codes(state["rooms"][0]), seating);

    rig.Run("press Start\nwait 0.5\ntap room 0 board\nwait 0.5\npress Play\nwait 0.5");
    state = rig.State();
    EXPECT_EQ(state["scene"].asString(), "GameScene");
    EXPECT_EQ(state["results"].size(), 0u);
    EXPECT_EQ(state["seats"].size(), 2u);
}

}  // namespace
