/*
 * Drives interface widgets through the headless engine and compares their transforms, texts and
 * active flags with worked-out values. The fixtures build on one another: the base makes a UI
 * root, the seat fixture hangs six labels and one indicator under it, and the results fixture adds
 * a panel that takes labels over from that bar. An expectation placed straight after a call checks
 * what the call does at once; one placed after frames have run checks the timed work it started.
 * The language test is the exception to the shared set-up, since it replaces the fixture's root
 * with the sample scene.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "content/ui_sample.hpp"
#include "engine/core/coroutine.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/localized_label.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/ui_fixture.hpp"
#include "scene/game_complete_menu.hpp"
#include "scene/game_message.hpp"
#include "scene/menu_effect.hpp"
#include "scene/player_label_action.hpp"
#include "scene/player_ui_label.hpp"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;  // the headless engine's fixed step

class UiWidgets : public ui::testing::UiTest {
protected:
    // Made in the constructor so that the constructors of derived fixtures can already parent
    // objects to it.
    UiWidgets() { root = MakeRoot(); }
    GameObject* Child(const char* name, Transform* parent = nullptr) {
        return GameObject::Create(name, parent ? parent : &root->transform());
    }
    // Engine time, which moves in fixed steps, so measured durations do not depend on how fast the
    // test runs.
    double Now() const { return Engine::Get().time().time; }

    ui::UIRoot* root = nullptr;
};

// --- MenuEffect -----------------------------------------------------------------------------

struct Sample {
    // Seconds since the recording began, not engine time.
    double time;
    bool active;
    // The x component alone stands for the whole scale, because MakePanel sets a uniform one.
    float scale;
};

class MenuEffectTest : public UiWidgets {
protected:
    // Active state is set last, after the mode and the scale, so a panel that starts hidden is
    // fully set up before Popup shows it.
    MenuEffect* MakePanel(bool simple, bool shown, float scale) {
        GameObject* panel = Child("Panel");
        auto* effect = panel->AddComponent<MenuEffect>();
        effect->isSimple = simple;
        panel->transform().SetLocalScale(glm::vec3(scale));
        panel->SetActive(shown);
        return effect;
    }
    // Steps frames for `seconds`, recording the panel after each.
    std::vector<Sample> Record(MenuEffect* effect, double seconds) {
        std::vector<Sample> samples;
        const double start = Now();
        // The clock is read before each step, so the first sample lies one frame after the start
        // and the last one at or slightly past the end.
        while (Now() - start < seconds) {
            engine_.StepFixed();
            samples.push_back({Now() - start, effect->gameObject().activeSelf(), effect->transform().localScale().x});
        }
        return samples;
    }
};

TEST_F(MenuEffectTest, APopupShowsScaleZeroForATenthThenGrowsOverFifteenHundredths) {
    MenuEffect* effect = MakePanel(false, false, 1.0f);
    effect->Popup();
    EXPECT_TRUE(effect->gameObject().activeSelf());
    EXPECT_EQ(effect->transform().localScale(), glm::vec3(0.0f));
    float previous = 0.0f;
    for (const Sample& s : Record(effect, 0.4)) {
        SCOPED_TRACE(s.time);
        EXPECT_TRUE(s.active);
        // The small margin puts a sample that lands on the boundary into the next phase despite
        // rounding: frame 5 (0.083 s) must still be at zero, frame 6 (0.1 s) counts as growth.
        if (s.time < 0.1 - 1e-6) {
            EXPECT_EQ(s.scale, 0.0f);
        } else if (s.time < 0.25 - 1e-6) {
            // Linear growth from the frame after the delay: 0.1 s + one frame at most behind.
            EXPECT_GE(s.scale, previous);
            // The tolerance is one frame's growth, (1/60) / 0.15 or about 0.111. At 0.15 s the
            // ideal scale is 0.333, so a panel one frame behind, at 0.222, still passes.
            EXPECT_NEAR(s.scale, (s.time - 0.1) / 0.15, kFrame / 0.15 + 1e-3);
        } else if (s.time > 0.25 + 1.5 * kFrame) {
            // Exact only from 0.275 s on. Frame 16 (0.267 s) falls between the branches and its
            // scale is left unchecked, since growth may end a frame late.
            EXPECT_EQ(s.scale, 1.0f);
        }
        previous = s.scale;
    }
    EXPECT_EQ(effect->transform().localScale(), glm::vec3(1.0f));
}

TEST_F(MenuEffectTest, GoingDownShrinksOverFifteenHundredthsAndStaysShownUntilHidden) {
    MenuEffect* effect = MakePanel(false, true, 1.0f);
    effect->GoDown();
    for (const Sample& s : Record(effect, 0.3)) {
        SCOPED_TRACE(s.time);
        if (s.time < 0.15 - 1e-6) {
            EXPECT_TRUE(s.active);
            // Shrinking has no delay before it, so the tolerance is tight: at 0.05 s the scale
            // must be 0.667 to within a thousandth.
            EXPECT_NEAR(s.scale, 1.0 - s.time / 0.15, 1e-3);
        } else {
            EXPECT_FALSE(s.active);
            EXPECT_EQ(s.scale, 0.0f);
        }
    }
}

TEST_F(MenuEffectTest, ASimplePanelShowsAtOnceAndHidesAfterATenthWithoutTouchingTheScale) {
    // 0.7 is neither end of the animated range, so a write of 0 or 1 to the scale would show up.
    MenuEffect* effect = MakePanel(true, false, 0.7f);
    effect->Popup();
    EXPECT_TRUE(effect->gameObject().activeSelf());
    for (const Sample& s : Record(effect, 0.3)) EXPECT_EQ(s.scale, 0.7f);
    effect->GoDown();
    for (const Sample& s : Record(effect, 0.3)) {
        SCOPED_TRACE(s.time);
        // Compares both sides of the limit at once: active up to frame 5 (0.083 s), inactive from
        // frame 6 (0.1 s).
        EXPECT_EQ(s.active, s.time < 0.1 - 1e-6);
        EXPECT_EQ(s.scale, 0.7f);
    }
}

TEST_F(MenuEffectTest, APanelPoppedUpWhileGoingDownEndsShown) {
    MenuEffect* effect = MakePanel(false, true, 1.0f);
    effect->GoDown();
    // A third of the way through the shrink, so its hiding step is still to come when Popup is
    // called. The half second afterwards outlasts both that remainder and the 0.25 s popup, so a
    // late hide would be caught.
    engine_.RunSeconds(0.05);
    effect->Popup();
    engine_.RunSeconds(0.5);
    EXPECT_TRUE(effect->gameObject().activeSelf());
    EXPECT_EQ(effect->transform().localScale(), glm::vec3(1.0f));
}

TEST_F(MenuEffectTest, TheDelayAndTheTweenReachTheirOperationsByName) {
    // Shown at scale zero, the state a popup is in when its delay ends, so StartPopup can be sent
    // without Popup before it.
    MenuEffect* effect = MakePanel(false, true, 0.0f);
    // The names are looked up at run time, so a renamed operation would still compile and fail
    // only here. The 0.2 s that follow cover the 0.15 s of growth.
    effect->gameObject().SendMessage("StartPopup");
    engine_.RunSeconds(0.2);
    EXPECT_EQ(effect->transform().localScale(), glm::vec3(1.0f));
    // No frame runs before the check: this operation hides the panel itself.
    effect->gameObject().SendMessage("FinishedGoDown");
    EXPECT_FALSE(effect->gameObject().activeSelf());
}

// --- GameMessage ----------------------------------------------------------------------------

TEST_F(UiWidgets, AMessageWidensInOverEightFramesAndEachShowStartsItsOwnSequence) {
    GameObject* line = Child("Message");
    // The label goes on before the message, which must have found it by the time AddComponent
    // returns.
    line->AddComponent<ui::Label>();
    auto* message = line->AddComponent<GameMessage>();
    ASSERT_NE(message->mLabel, nullptr);
    // A baseline, so that the later counts measure only the sequences started by Show.
    const size_t running = engine_.scheduler().runningCount();

    message->Show("Your turn");
    EXPECT_EQ(message->mLabel->text(), "Your turn");
    EXPECT_FLOAT_EQ(line->transform().localScale().x, 0.125f);  // the first frame's width, at once
    std::vector<float> widths;
    for (int frame = 0; frame < 3; ++frame) {
        engine_.StepFixed();
        widths.push_back(line->transform().localScale().x);
    }
    // Widths two, three and four eighths. Eighths are exact in binary, so the vectors can be
    // compared without a tolerance.
    EXPECT_EQ(widths, (std::vector<float>{0.25f, 0.375f, 0.5f}));
    EXPECT_EQ(line->transform().localScale().y, 1.0f);

    message->Show("");  // an empty text is shown the same way; the first sequence keeps running
    EXPECT_EQ(message->mLabel->text(), "");
    EXPECT_EQ(engine_.scheduler().runningCount(), running + 2);
    EXPECT_FLOAT_EQ(line->transform().localScale().x, 0.125f);
    // Each sequence is over eight frames after its Show. The first has had three, so five more end
    // it; the second has then had five and is still counted, and the next four finish it.
    engine_.RunFrames(5);  // the first has run out
    EXPECT_EQ(engine_.scheduler().runningCount(), running + 1);
    engine_.RunFrames(4);
    EXPECT_EQ(engine_.scheduler().runningCount(), running);
    EXPECT_EQ(line->transform().localScale(), glm::vec3(1.0f));
}

// --- PlayerUILabel and PlayerLabelAction ----------------------------------------------------

class SeatLabels : public UiWidgets {
protected:
    // Builds the bar with six seats at scale 40. A seat's index in `players` is the colour that
    // ShowPlayer takes.
    SeatLabels() {
        GameObject* bar = Child("Players");
        indicator = bar->AddComponent<PlayerUILabel>();
        for (int color = 0; color < 6; ++color) {
            GameObject* seat = Child(("Seat" + std::to_string(color)).c_str(), &bar->transform());
            seat->transform().SetLocalScale(glm::vec3(40.0f));
            indicator->players[static_cast<size_t>(color)] = seat->AddComponent<PlayerLabelAction>();
        }
    }
    // Goes through the indicator and not the hierarchy, so a label is still found after the
    // results panel has become its parent.
    Transform& Seat(int color) { return indicator->players[static_cast<size_t>(color)]->transform(); }

    PlayerUILabel* indicator = nullptr;
};

TEST_F(SeatLabels, ARisingLabelNarrowsMovesUpLinearlyThenSpringsBackToFullWidth) {
    indicator->ShowPlayer(2);
    EXPECT_EQ(indicator->currentPlayerColor, 2);
    // Only the width changes, from 40 to 35, and it does so before a frame has run.
    EXPECT_EQ(Seat(2).localScale(), glm::vec3(35, 40, 40));
    engine_.RunSeconds(0.1);
    // The rise covers 150 units in 0.2 s, so 75 is the halfway point. The tolerance is one frame's
    // travel, 150 / 60 / 0.2 = 12.5 units.
    EXPECT_NEAR(Seat(2).localPosition().y, 75.0f, 150.0f * kFrame / 0.2f + 1e-3);
    EXPECT_EQ(Seat(2).localScale(), glm::vec3(35, 40, 40));
    engine_.RunSeconds(0.12);  // risen: the spring has begun
    EXPECT_EQ(Seat(2).localPosition(), glm::vec3(0, 150, 0));
    EXPECT_NE(Seat(2).localScale().x, 35.0f);
    engine_.RunSeconds(0.25);
    EXPECT_EQ(Seat(2).localScale(), glm::vec3(40, 40, 40));
    EXPECT_EQ(Seat(3).localPosition(), glm::vec3(0.0f));
}

TEST_F(SeatLabels, ShowingTheSameSeatTwiceDropsItAndRaisesItAgain) {
    indicator->ShowPlayer(2);
    engine_.RunSeconds(0.5);
    indicator->ShowPlayer(2);
    // Checked before a frame runs: the repeated call must put the raised label back at the bottom,
    // not leave it standing.
    EXPECT_EQ(Seat(2).localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(Seat(2).localScale(), glm::vec3(35, 40, 40));
    engine_.RunSeconds(0.5);
    EXPECT_EQ(Seat(2).localPosition(), glm::vec3(0, 150, 0));
    EXPECT_EQ(indicator->currentPlayerColor, 2);
}

TEST_F(SeatLabels, TheNextSeatRisesAndTheLastOneDropsAtOnceEvenMidRise) {
    indicator->ShowPlayer(1);
    engine_.RunSeconds(0.1);  // still rising
    indicator->ShowPlayer(4);
    EXPECT_EQ(Seat(1).localPosition(), glm::vec3(0.0f));
    // Long enough for the interrupted rise to have finished. Had it kept running, seat 1 would now
    // stand at 150 instead of zero.
    engine_.RunSeconds(0.5);
    EXPECT_EQ(Seat(1).localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(Seat(4).localPosition(), glm::vec3(0, 150, 0));
    EXPECT_EQ(indicator->currentPlayerColor, 4);
}

TEST_F(SeatLabels, AColourOutsideTheSeatsLowersTheRaisedLabelAndShowsNone) {
    // The values just below and just above the valid range 0 to 5.
    for (int outside : {-1, 6}) {
        SCOPED_TRACE(outside);
        indicator->ShowPlayer(outside);  // none raised: nothing changes
        engine_.RunSeconds(0.5);
        EXPECT_EQ(indicator->currentPlayerColor, -1);
        for (int color = 0; color < 6; ++color) {
            EXPECT_EQ(Seat(color).localPosition(), glm::vec3(0.0f));
            EXPECT_EQ(Seat(color).localScale(), glm::vec3(40.0f));
        }
        // The highest valid seat, raised fully so that the call after it has something to lower.
        // The second pass then starts from a bar that has been used, and must find it back at
        // rest.
        indicator->ShowPlayer(5);
        engine_.RunSeconds(0.5);
        indicator->ShowPlayer(outside);
        EXPECT_EQ(Seat(5).localPosition(), glm::vec3(0.0f));
        EXPECT_EQ(indicator->currentPlayerColor, -1);
    }
}

// --- GameCompleteMenu -----------------------------------------------------------------------

class ResultsPanel : public SeatLabels {
protected:
    // The panel is off while the component is added and wired, and on again only when its
    // references are set, because the first showing already acts on them: it hides the objects in
    // `bar`.
    ResultsPanel() {
        GameObject* panel = Child("Results");
        panel->SetActive(false);
        menu = panel->AddComponent<GameCompleteMenu>();
        menu->playerUI = indicator;
        menu->background = Child("Background", &panel->transform())->AddComponent<ui::Sprite>();
        menu->title = Child("Title", &panel->transform())->AddComponent<ui::Label>();
        menu->confirmButton = Child("OK", &panel->transform());
        menu->bar = {Child("Ribbon", &panel->transform()), Child("Divider", &panel->transform())};
        // Scale 2 differs from the 1 expected of a finished row, so the results test can tell that
        // the menu sets the scale itself. StepTexts finds these objects by the name given here.
        menu->labelTemplate = [] {
            GameObject* text = GameObject::Create("Steps");
            text->AddComponent<ui::Label>();
            text->transform().SetLocalScale(glm::vec3(2.0f));
            return text;
        };
        panel->SetActive(true);
    }
    // Returns the texts in child order, which the results test takes to be the order in which the
    // results were added.
    std::vector<GameObject*> StepTexts() const {
        std::vector<GameObject*> texts;
        for (Transform* child : menu->transform().children()) {
            if (child->gameObject().name() == "Steps") texts.push_back(&child->gameObject());
        }
        return texts;
    }

    GameCompleteMenu* menu = nullptr;
};

TEST_F(ResultsPanel, DecorationsAreHiddenWhenThePanelIsFirstShown) {
    for (GameObject* decoration : menu->bar) EXPECT_FALSE(decoration->activeSelf());
}

// One expected layout. `rows` lists the heights of the seat rows from top to bottom.
struct LayoutCase {
    int seats;
    int height, titleY, buttonY, topLine;
    std::vector<int> rows;
};

TEST_F(ResultsPanel, LaysItselfOutForTheNumberOfSeats) {
    // Each extra seat adds 110 to the height, half at each end: the title and `topLine` go up by
    // 55 and the button goes down by 55.
    const LayoutCase cases[] = {
        {1, 385, 120, -100, 141, {31}},
        {2, 495, 175, -155, 196, {86, -24}},
        {3, 605, 230, -210, 251, {141, 31, -79}},
        {4, 715, 285, -265, 306, {196, 86, -24, -134}},
        {5, 825, 340, -320, 361, {251, 141, 31, -79, -189}},
        {6, 935, 395, -375, 416, {306, 196, 86, -24, -134, -244}},
    };
    // One menu goes through the cases in turn, so a layout must follow from the seat count alone
    // and not add to the previous one.
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.seats);
        menu->SetNumberOfPlayer(c.seats);
        EXPECT_EQ(menu->background->height(), static_cast<float>(c.height));
        EXPECT_EQ(menu->title->transform().localPosition(), glm::vec3(0, c.titleY, 0));
        EXPECT_EQ(menu->confirmButton->transform().localPosition(), glm::vec3(0, c.buttonY, 0));
        EXPECT_EQ(menu->topLine, c.topLine);
        for (size_t row = 0; row < c.rows.size(); ++row) {
            // The first row lies one step below `topLine`: for four seats 306 - 110 = 196, then
            // 86, -24 and -134.
            EXPECT_EQ(menu->topLine - static_cast<int>(row + 1) * menu->step, c.rows[row]);
        }
    }
}

TEST_F(ResultsPanel, EachResultMovesTheSeatLabelIntoItsRowBesideItsStepCount) {
    indicator->ShowPlayer(3);
    engine_.RunSeconds(0.1);  // the last seat's label still rising as the match ends
    menu->SetNumberOfPlayer(4);
    // Deliberately not in colour order, so that a row chosen by colour instead of by order of
    // arrival would fail.
    const std::array<int, 4> colours{3, 0, 5, 1};
    const std::array<int, 4> steps{0, 27, 31, 104};
    for (size_t i = 0; i < colours.size(); ++i) menu->AddPlayerResult(colours[i], steps[i]);
    engine_.RunSeconds(0.5);

    EXPECT_EQ(menu->playerCount, 4);
    // The four-seat rows of the layout test.
    const std::array<float, 4> rowY{196, 86, -24, -134};
    const std::vector<GameObject*> texts = StepTexts();
    ASSERT_EQ(texts.size(), 4u);
    for (size_t i = 0; i < colours.size(); ++i) {
        SCOPED_TRACE(i);
        Transform& seat = Seat(colours[i]);
        EXPECT_EQ(seat.parent(), &menu->transform());
        // Exact even for seat 3, whose rise was under way: half a second later that movement must
        // not have shifted it out of its row.
        EXPECT_EQ(seat.localPosition(), glm::vec3(-105, rowY[i], -50));
        EXPECT_EQ(seat.localScale(), glm::vec3(60));
        EXPECT_EQ(texts[i]->transform().localPosition(), glm::vec3(90, rowY[i] - 15, 0));
        EXPECT_EQ(texts[i]->transform().localScale(), glm::vec3(1));
        EXPECT_EQ(texts[i]->GetComponent<ui::Label>()->text(), std::to_string(steps[i]) + " turns");
    }
    EXPECT_EQ(texts[0]->GetComponent<ui::Label>()->text(), "0 turns");
    EXPECT_EQ(menu->confirmButton->transform().localPosition().y, -265.0f);
    // Seats that took no part stay in the bar.
    EXPECT_NE(Seat(2).parent(), &menu->transform());
}

}  // namespace

// --- The interface sample -------------------------------------------------------------------

namespace {

TEST_F(UiWidgets, TheSamplesLanguageButtonCyclesTheLanguagesAndItsTextsFollow) {
    ASSERT_TRUE(Localization::Shared().Load(std::string(STERNHALMA_SOURCE_ASSETS) + "/strings.csv"));
    // The fixture's root goes first, with a frame for its removal, so that the lookups below meet
    // the sample's root.
    GameObject::Destroy(&root->gameObject());
    engine_.StepFixed();
    content::BuildUiSampleScene();
    engine_.StepFixed();
    GameObject* heading = GameObject::Find("UI Root/Rules Card/Heading");
    GameObject* language = GameObject::Find("UI Root/Rules Card/Language");
    ASSERT_NE(heading, nullptr);
    ASSERT_NE(language, nullptr);
    // Hides the fixture member of the same name, whose object was destroyed above.
    auto* root = ui::UIRoot::Find();
    // UIToScreen is given the button's offset from the root, hence the subtraction.
    const glm::vec2 onButton = root->UIToScreen(glm::vec2(language->transform().position()) -
                                                glm::vec2(root->transform().position()));
    const auto* text = heading->GetComponent<ui::Label>();
    EXPECT_EQ(text->text(), "How to Play");
    // The scene starts in English, so the third tap also checks that the cycle wraps round. The
    // label pointer is kept throughout: its text must change in place.
    for (auto [language, shown] : {std::pair{"Chinese-T", "遊戲規則"}, {"Chinese-S", "游戏规则"}, {"English", "How to Play"}}) {
        Tap(onButton);
        EXPECT_EQ(Localization::Shared().language(), language);
        EXPECT_EQ(text->text(), shown);
    }
}

}  // namespace
