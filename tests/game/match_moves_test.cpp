// A person's moves through real taps: selecting, single steps, jump hops and chains, undo,
// finishing and passing, and the turn buttons that go with them.
#include <gtest/gtest.h>

#include "camera/touch_manager.hpp"
#include "engine/ui/localized_label.hpp"
#include "game/match_fixture.hpp"
#include "match/centre_input_control.hpp"
#include "scene/ball_control.hpp"
#include "scene/game_menu.hpp"
#include "scene/player_label_action.hpp"
#include "scene/player_pickup.hpp"
#include "scene/player_ui_label.hpp"

using GameDefine::Location;

namespace match_test {
namespace {

using Locations = std::vector<Location>;

// Which of the three turn buttons are on screen at one moment. Comparing the whole set makes a
// test state the hidden buttons as well as the visible ones.
struct Buttons {
    bool finish, undo, pass;
    friend bool operator==(const Buttons&, const Buttons&) = default;
};

// GoogleTest finds this by argument-dependent lookup and prints both sets when a comparison fails,
// so it has to stay in the same namespace as Buttons.
std::ostream& operator<<(std::ostream& out, const Buttons& b) {
    return out << "{finish " << b.finish << ", undo " << b.undo << ", pass " << b.pass << "}";
}

class PersonMoves : public ::testing::Test {
protected:
    // Replaces the default match with one built from other options. The reset has to come first:
    // assigning the new fixture directly would build it while the old one is still alive. Anything
    // fetched from the old match dangles afterwards, so tests call this before taking balls, seats
    // or panels.
    void Restart(const MatchOptions& options) {
        m_.reset();  // one engine at a time
        m_ = std::make_unique<MatchFixture>(options);
    }
    Buttons TurnButtons() const {
        const InterfaceParts& ui = m_->scene().interface;
        return {m_->Shown(ui.finishButton), m_->Shown(ui.undoButton), m_->Shown(ui.passButton)};
    }
    bool Moving() const { return m_->scene().centre->isBallMoving(); }
    BallControl* Lifted() const { return m_->scene().pickup->pickupedBall; }
    const std::string& Message() const { return m_->board().lastMessageKey; }
    // Waits for the ball to land and returns how long that took.
    double Land() {
        // The 3 s limit is checked with EXPECT, so a ball that never lands is reported as a
        // failure here while the caller still gets the elapsed time.
        const double start = m_->now();
        EXPECT_TRUE(m_->RunUntil([this] { return !Moving(); }, 3.0));
        return m_->now() - start;
    }
    // Zero means the ball sits exactly on the hole. The ball's local position is compared with the
    // board's own position for that hole.
    float DistanceToHole(const BallControl* ball, Location l) const {
        return glm::distance(ball->transform().localPosition(), m_->board().BoardPosition(l));
    }

    // Built by the member initializer, hence before SetUp runs, which lets HopChain rearrange
    // balls before the match opens. It is held by pointer so that Restart can replace it.
    std::unique_ptr<MatchFixture> m_ = std::make_unique<MatchFixture>();
};

// Takes one step from tap to landing and back through undo, reading buttons, message and marked
// holes at each stage. The end state has to match the start: same hole, same marks, nothing
// counted as moved, and only Pass on offer.
TEST_F(PersonMoves, AStepAndItsUndo) {
    m_->Open();
    m_->Run(0.8);
    EXPECT_EQ(TurnButtons(), (Buttons{false, false, true}));
    BallControl* ball = m_->BallAt({4, 3});

    m_->TapBall({4, 3});
    EXPECT_EQ(Lifted(), ball);
    EXPECT_EQ(Message(), "k_playerSelectTarget");
    // Locations are vectors, so this comparison also fixes the order in which the holes are
    // listed.
    EXPECT_EQ(m_->MarkedHoles(), (Locations{{4, 4}, {5, 4}}));

    m_->TapHole({4, 4});
    EXPECT_TRUE(Moving());
    EXPECT_TRUE(m_->MarkedHoles().empty());
    EXPECT_EQ(TurnButtons(), (Buttons{false, false, false}));
    m_->Run(0.1);
    EXPECT_GT(DistanceToHole(ball, {4, 4}), 0.3f);
    // A step lasts 0.2 s and 0.1 s has already run, so about 0.1 s should remain. The tolerance is
    // 2.5 frames at 30 frames a second, roughly 0.083 s, because landing is only noticed on whole
    // frames.
    EXPECT_NEAR(Land(), 0.2 - 0.1, 2.5 / 30);
    EXPECT_FLOAT_EQ(DistanceToHole(ball, {4, 4}), 0.0f);
    m_->Run(0.6);
    EXPECT_EQ(TurnButtons(), (Buttons{true, true, false}));
    EXPECT_TRUE(m_->MarkedHoles().empty());  // a step ends the ball's options
    EXPECT_EQ(Message(), "k_playerCanFinish");

    m_->Press(m_->scene().interface.undoButton);
    const double undone = m_->now();
    EXPECT_EQ(Message(), "k_undo");
    EXPECT_EQ(TurnButtons(), (Buttons{false, false, false}));
    EXPECT_NEAR(Land(), 0.2, 2.5 / 30);
    EXPECT_EQ(ball->location, (Location{4, 3}));
    EXPECT_FLOAT_EQ(DistanceToHole(ball, {4, 3}), 0.0f);
    // Both waits count from the undo itself, since Land has already used up about 0.2 s. At 0.65 s
    // the undo message must still stand; by 0.75 s, a frame and a half after the 0.7 s mark, the
    // turn prompt must have replaced it.
    m_->RunUntil([&] { return m_->now() >= undone + 0.65; }, 1.0);
    EXPECT_EQ(Message(), "k_undo");
    m_->RunUntil([&] { return m_->now() >= undone + 0.7 + 1.5 / 30; }, 1.0);
    EXPECT_EQ(Message(), "k_playerSelecting");
    EXPECT_EQ(Lifted(), ball);
    EXPECT_EQ(m_->MarkedHoles(), (Locations{{4, 4}, {5, 4}}));
    EXPECT_EQ(m_->board().movingCount, 0);
    m_->Run(0.8);
    EXPECT_EQ(TurnButtons(), (Buttons{false, false, true}));
    EXPECT_EQ(m_->InvariantFailure(), "");
}

// What the person does within the 0.7 s between an undo and its turn prompt: the prompt, now
// stale, must not replace the newer message.
struct AfterUndo {
    const char* name;
    Location tapBall;  // none: a marked hole is tapped instead
    Location tapHole;
    const char* message;
};

// PersonMoves already derives from testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class MoveSoonAfterUndo : public PersonMoves, public ::testing::WithParamInterface<AfterUndo> {};

TEST_P(MoveSoonAfterUndo, KeepsTheNewerMessage) {
    const AfterUndo& c = GetParam();
    m_->Open();
    m_->TapBall({4, 3});
    m_->TapHole({4, 4});
    Land();
    ASSERT_TRUE(m_->RunUntil([&] { return TurnButtons().undo; }, 1.0));
    m_->Press(m_->scene().interface.undoButton);
    const double undone = m_->now();
    Land();
    // A location left as {} has i equal to 0 and means no tap. In the second case the hole can be
    // tapped without picking a ball first, because the undo leaves the ball lifted with its holes
    // marked.
    if (c.tapBall.i != 0) m_->TapBall(c.tapBall);
    if (c.tapHole.i != 0) {
        m_->TapHole(c.tapHole);
        Land();
    }
    // The new action must be over before the old prompt falls due at 0.7 s, or the case would
    // prove nothing. The run then goes on to 1.0 s, well past that moment, before the message is
    // read.
    ASSERT_LT(m_->now(), undone + 0.6);
    m_->RunUntil([&] { return m_->now() >= undone + 1.0; }, 2.0);
    EXPECT_EQ(Message(), c.message);
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveSoonAfterUndo,
                         ::testing::Values(AfterUndo{"AnotherBallPicked", {5, 3}, {}, "k_playerSelectTarget"},
                                           AfterUndo{"AStepAgain", {}, {5, 4}, "k_playerCanFinish"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Seat 0's ball on (4, 3) can hop over (4, 4) to (4, 5), then over (4, 6) to (4, 7).
class HopChain : public PersonMoves {
protected:
    // The blockers are placed before the match opens and the chain's ball is lifted at the end, so
    // each test starts with its first landings marked. Moving the blockers also empties (7, 3) and
    // (6, 3).
    void SetUp() override {
        m_->PlaceBall(m_->BallAt({7, 3}), {4, 4});
        m_->PlaceBall(m_->BallAt({6, 3}), {4, 6});
        m_->Open();
        ball_ = m_->BallAt({4, 3});
        m_->TapBall({4, 3});
    }
    BallControl* ball_ = nullptr;
};

TEST_F(HopChain, OffersOnlyLandingsAfterAHopAndUndoOnlyAfterTheFirst) {
    // Only (5, 4) is a single step. (4, 5) is the hop over the blocker on (4, 4), and (6, 3) is a
    // hop over the seat's own ball on (5, 3), open because SetUp took the ball from (6, 3).
    EXPECT_EQ(m_->MarkedHoles(), (Locations{{6, 3}, {5, 4}, {4, 5}}));
    m_->TapHole({4, 5});
    engine::GameObject* trail = m_->scene().pickup->trail.get();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->transform().parent(), &m_->scene().pickup->transform());
    Land();
    EXPECT_EQ(trail->transform().parent(), nullptr);  // let go where the jump ended
    EXPECT_EQ(ball_->location, (Location{4, 5}));
    // Further jumps only, the way back to the start hole among them; no single steps.
    EXPECT_EQ(m_->MarkedHoles(), (Locations{{4, 3}, {4, 7}}));
    m_->Run(0.6);
    EXPECT_EQ(TurnButtons(), (Buttons{true, true, false}));
    EXPECT_EQ(Message(), "k_playerSelectTarget");  // marked holes to pick from

    m_->TapHole({4, 7});
    Land();
    EXPECT_EQ(m_->board().movingCount, 2);
    m_->Run(0.6);
    EXPECT_EQ(TurnButtons(), (Buttons{true, false, false}));
    // The handler is called directly because the button is hidden and a press could not reach it.
    // The two frames that follow give a wrongly accepted undo time to set the ball moving.
    m_->scene().menu->OnClickUndoButton();  // refused with two hops made
    m_->Frames(2);
    EXPECT_FALSE(Moving());
    EXPECT_EQ(ball_->location, (Location{4, 7}));
    EXPECT_EQ(m_->InvariantFailure(), "");
}

TEST_F(HopChain, FinishIsRefusedInFlightAndAcceptedAfterLanding) {
    m_->TapHole({4, 5});
    Land();
    m_->Run(0.6);
    m_->TapHole({4, 7});
    ASSERT_TRUE(Moving());
    m_->Press(m_->scene().interface.finishButton);  // hidden in flight: the tap reaches nothing
    m_->scene().menu->OnClickFinishedButton();       // and the hub refuses the command itself
    EXPECT_EQ(m_->board().currentPlayer->stepCount, 0);
    // The second hop is counted from take-off, so the count is already 2 in flight. Had the finish
    // been accepted, it would be back at 0, as it is after the real finish below.
    EXPECT_EQ(m_->board().movingCount, 2);
    Land();
    EXPECT_EQ(ball_->location, (Location{4, 7}));
    m_->Run(0.3);
    m_->Press(m_->scene().interface.finishButton);
    EXPECT_EQ(m_->board().currentPlayer->stepCount, 1);  // the only seat has its next turn
    EXPECT_EQ(m_->board().movingCount, 0);
    EXPECT_EQ(Lifted(), nullptr);
    EXPECT_TRUE(m_->MarkedHoles().empty());
    EXPECT_EQ(Message(), "k_playerSelecting");
}

TEST_F(PersonMoves, APassIsAnnouncedForASecondBeforeTheNextSeatsLabelRises) {
    Restart(Seats({kHuman, kEmpty, kEmpty, kHuman, kEmpty, kEmpty}));
    m_->Open();
    m_->Run(0.8);
    const int passing = m_->board().currentPlayer->info.color;
    // Works only for seats 0 and 3: 3 - 0 is 3 and 3 - 3 is 0. The starting seat is drawn, so the
    // test reads it and derives the other.
    const int next = 3 - passing;
    PlayerUILabel& labels = *m_->scene().menu->playerLabel;
    EXPECT_EQ(labels.currentPlayerColor, passing);

    m_->Press(m_->scene().interface.passButton);
    const double passed = m_->now();
    EXPECT_EQ(Message(), "k_playerPassTurn");
    EXPECT_FALSE(TurnButtons().pass);
    m_->RunUntil([&] { return m_->now() >= passed + 0.95; }, 2.0);
    EXPECT_EQ(labels.currentPlayerColor, passing);
    EXPECT_EQ(m_->board().currentPlayer->info.color, passing);
    // The label and the current player are both checked just before the second is up, then again
    // once the label changes, so neither may run ahead of the announcement.
    ASSERT_TRUE(m_->RunUntil([&] { return labels.currentPlayerColor == next; }, 1.0));
    EXPECT_NEAR(m_->now() - passed, 1.0, 1.5 / 30);
    EXPECT_EQ(m_->board().currentPlayer->info.color, next);
    EXPECT_EQ(Message(), "k_playerSelecting");
    m_->Run(0.3);
    EXPECT_EQ(labels.players[next]->transform().localPosition(), glm::vec3(0, 150, 0));
    EXPECT_EQ(labels.players[passing]->transform().localPosition(), glm::vec3(0, 0, 0));
}

TEST_F(PersonMoves, PassingTwiceEndsOneTurn) {
    Restart(Seats({kHuman, kEmpty, kEmpty, kHuman, kEmpty, kEmpty}));
    m_->Open();
    m_->Run(0.8);
    const int passing = m_->board().currentPlayer->info.color;
    // The screen point is taken while the button is still showing. The first tap hides it, and the
    // second must land on the same spot.
    const glm::vec2 passPoint = m_->ButtonPoint(*m_->scene().interface.passButton);
    m_->TapScreen(passPoint);
    m_->Run(0.2);
    m_->TapScreen(passPoint);
    // Long enough for a second pass to take effect a second after its tap. With two seats, a turn
    // ended twice would come back to the passing seat, or raise the next seat's count above 1.
    m_->Run(3.0);
    EXPECT_EQ(m_->board().currentPlayer->info.color, 3 - passing);
    EXPECT_EQ(m_->Seat(3 - passing)->stepCount, 1);
}

TEST_F(PersonMoves, APersonsCompletingMoveEndsTheTurnThreeQuartersOfASecondLater) {
    Restart(Seats({kHuman, kEmpty, kHuman, kEmpty, kEmpty, kEmpty}));
    // Leaves seat 0 one move short of finishing and returns the ball that still has to go into
    // target hole 9.
    BallControl* last = m_->ArrangeNearlyHome(0);
    m_->Open();
    // The first seat is drawn, so the turn is brought to seat 0 before its ball is tapped.
    ASSERT_TRUE(m_->TurnTo(0));
    const Location hole = m_->board().board.TargetArea(0)[9];
    m_->TapBall(last->location);
    m_->TapHole(hole);
    ASSERT_TRUE(m_->RunUntil([&] { return Message() == "k_playerCompleted"; }, 1.0));
    const double completed = m_->now();
    EXPECT_TRUE(m_->Seat(0)->isCompleted);
    EXPECT_EQ(m_->board().completedCount, 1);
    ASSERT_TRUE(m_->RunUntil([&] { return m_->board().currentPlayer->info.color == 2; }, 2.0));
    EXPECT_NEAR(m_->now() - completed, 0.75, 1.5 / 30);
    m_->Run(1.0);
    EXPECT_EQ(TurnButtons(), (Buttons{false, false, true}));
}

TEST_F(PersonMoves, ResultsListTheSeatsInSeatOrderHalfASecondApartEachWithItsPlace) {
    Restart(Seats({kHuman, kEmpty, kHuman, kEmpty, kHuman, kEmpty}));
    // Every seat needs just one more move, so each of the three turns below completes one seat.
    for (int seat : {0, 2, 4}) m_->ArrangeNearlyHome(seat);
    m_->Open();
    const int first = m_->board().currentPlayer->info.color;
    for (int turn = 0; turn < 3; ++turn) {
        BoardControl::PlayerState* seat = m_->board().currentPlayer;
        m_->TapBall(seat->balls[9]->location);
        m_->TapHole(m_->board().board.TargetArea(seat->info.color)[9]);
        ASSERT_TRUE(m_->RunUntil([&] { return m_->board().completedCount == turn + 1; }, 1.0));
        // After the third completion no unfinished seat is left to take over, so there is no
        // change of player to wait for.
        if (turn < 2) {
            ASSERT_TRUE(m_->RunUntil([&] { return m_->board().currentPlayer != seat; }, 2.0));
        }
    }
    ASSERT_TRUE(m_->RunUntil([&] { return Message() == "k_allPlayerCompleted"; }, 2.0));
    const double closing = m_->now();
    EXPECT_EQ(m_->scene().menu->playerLabel->currentPlayerColor, -1);
    const InterfaceParts& ui = m_->scene().interface;
    ASSERT_TRUE(m_->RunUntil([&] { return m_->Shown(ui.resultsPanel); }, 2.0));
    EXPECT_NEAR(m_->now() - closing, 1.0, 1.5 / 30);
    EXPECT_EQ(Message(), "");
    EXPECT_FALSE(m_->scene().touch->isTouchEnable);
    EXPECT_FALSE(m_->Shown(ui.optionButton));

    std::vector<double> rowTimes;
    std::vector<BoardControl::SeatResult> rows;
    // Runs frame by frame so that each result is stamped with the frame it appeared in. The time
    // limit ends the loop if a row never comes, and the size check below then fails.
    while (rows.size() < 3 && m_->now() < closing + 4.0) {
        m_->Frames(1);
        if (m_->board().results.size() > rows.size()) {
            rows.push_back(m_->board().results.back());
            rowTimes.push_back(m_->now() - closing);
        }
    }
    ASSERT_EQ(rows.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        const int color = static_cast<int>(2 * k);
        EXPECT_EQ(rows[k].color, color);
        EXPECT_EQ(rows[k].steps, color == first ? 0 : 1);  // the starting seat's first turn is not counted
        // The panel opens 1 s after the closing message and the rows follow at 1.5, 2.0 and 2.5 s.
        EXPECT_NEAR(rowTimes[k], 1.0 + 0.5 * static_cast<double>(k + 1), 1.5 / 30);
        // The players' own labels serve as the row tokens, moved under the results panel.
        EXPECT_EQ(m_->scene().menu->playerLabel->players[color]->transform().parent(), &ui.resultsPanel->transform());
        // The seats finished in turn order from the first seat drawn.
        const int place = (color - first + 6) % 6 / 2 + 1;
        // With seat 2 drawn first, seat 0 gives (0 - 2 + 6) % 6 / 2 + 1 = 3: seats 2 and 4
        // finished before it.
        EXPECT_EQ(rows[k].place, place) << color;
        const engine::Transform* badgeAt = ui.resultsPanel->transform().Find("Place " + std::to_string(place));
        ASSERT_NE(badgeAt, nullptr) << place;
        const engine::GameObject* badge = &badgeAt->gameObject();
        EXPECT_EQ(badge->GetComponent<engine::ui::LocalizedLabel>()->key, "k_place" + std::to_string(place));
        // On the seat's row, level with its token.
        EXPECT_FLOAT_EQ(badge->transform().localPosition().y,
                        m_->scene().menu->playerLabel->players[color]->transform().localPosition().y);
    }
}

}  // namespace
}  // namespace match_test
