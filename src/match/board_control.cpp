/*
 * Runs one match: it sets up seats and balls, cycles the turns, moves the balls and detects the
 * finish. Start fills players from a saved match or the chosen seats, and a coroutine then leads
 * to OpenFirstTurn; from there PlayerEndTurn hands over until all seats are completed. Within a
 * turn OnSelectBall puts the reachable holes into curretNextLocation, and OnSelectHole starts a
 * step or jump coroutine that updates the map, animates the ball and checks completion. Computer
 * seats are driven by GameAIControlLoop. currentPlayer points into players, so that vector must
 * not grow once play has begun.
 */
#include "match/board_control.hpp"

#include <algorithm>

#include "ai/computer_control.hpp"
#include "board/fixed_list.hpp"
#include "board/seat_progress.hpp"
#include "board/turn_order.hpp"
#include "camera/view_camera.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/localization.hpp"
#include "match/centre_input_control.hpp"
#include "match/saved_match_store.hpp"
#include "menus/game_state_manager.hpp"
#include "scene/ball_control.hpp"
#include "scene/create_board.hpp"
#include "scene/game_complete_menu.hpp"
#include "scene/game_menu.hpp"
#include "scene/player_pickup.hpp"
#include "scene/player_ui_label.hpp"
#include "scene/sound_control.hpp"

using GameDefine::Location;
using GameDefine::PlayerType;

namespace {

constexpr float kStepTime = 0.2f;           // a single step's tween, linear
constexpr float kJumpSpeed = 20.0f;         // board units per second at the target frame rate
constexpr float kJumpApexZ = -1.8f;         // the bridge point of a jump's path
constexpr double kFinishedPause = 0.75;     // before a finished person's turn ends by itself
constexpr double kUndoPromptDelay = 0.7;

glm::vec3 ToVector(GameDefine::Vec3 v) { return {v.x, v.y, v.z}; }

float TargetFrameRate() { return static_cast<float>(engine::Engine::Get().time().targetFrameRate); }

// Where a seat's balls stand (ten at most), kept in place: the computer's move choice asks
// the deep-corner question, and no search allocates.
using SeatHoles = GameDefine::FixedList<Location, GameDefine::Board::areaSize>;

// Null balls are left out, so an index into the result need not match the index into balls;
// BallStandingAt leads from a hole back to its ball.
SeatHoles HolesOf(const std::vector<BallControl*>& balls) {
    SeatHoles holes;
    for (const BallControl* ball : balls) {
        if (ball) holes.push_back(ball->location);
    }
    return holes;
}

BallControl* BallStandingAt(const std::vector<BallControl*>& balls, Location location) {
    const auto found = std::find_if(balls.begin(), balls.end(),
                                    [&](const BallControl* ball) { return ball && ball->location == location; });
    return found == balls.end() ? nullptr : *found;
}

}  // namespace

// ---- PlayerState ----

void BoardControl::PlayerState::ReadyForTouch(bool state) {
    if (!isLocalPlayer) return;
    for (BallControl* ball : balls) {
        if (ball) ball->ReadyForTouch(state);
    }
}

// ---- NextLocationData ----

BoardControl::NextLocationData::NextLocationData(Location location, const GameDefine::Board& board,
                                                 const GameDefine::BoardMapData& map, bool needMoveData,
                                                 bool needShowMarking)
    : startLocation(location), hasMarking(needShowMarking) {
    // The result holds two lists in the same order: landings[k] is reached over bridges[k], which
    // OnSelectHole relies on.
    jumpToLocation = map.FindNextJumpPosition(location);
    AddAvailableNextLocation(board, jumpToLocation.landings);
    // Without move data only jumps are offered; that is how a turn continues after a jump, when
    // single steps are no longer allowed. moveToLocation then stays empty.
    if (needMoveData) {
        moveToLocation = map.FindNextOneMovePosition(location);
        AddAvailableNextLocation(board, *moveToLocation);
    }
}

void BoardControl::NextLocationData::AddAvailableNextLocation(const GameDefine::Board& board,
                                                              std::span<const Location> locations) {
    for (const Location& location : locations) {
        auto* hole = dynamic_cast<BaseHole*>(board.GetHole(location));
        if (!hole) continue;
        if (hasMarking) hole->Selected();
        nextLocation.push_back(hole);
    }
}

void BoardControl::NextLocationData::DeleteMarking() {
    // Must run before the object is replaced or reset, while nextLocation still lists the holes to
    // unmark.
    if (!hasMarking) return;
    for (BaseHole* hole : nextLocation) hole->UnSelect();
}

// ---- Set-up ----

BoardControl::BoardControl() {
    Expose("ShowPlayerTrunMessage", &BoardControl::ShowPlayerTrunMessage);
    // UndoMovement schedules this by its text name, so both strings must stay the same.
    Expose("ShowScheduledTurnPrompt", &BoardControl::ShowScheduledTurnPrompt);
}

void BoardControl::Awake() {
    if (auto* builder = gameObject().GetComponent<CreateBoard>()) builder->Build(board);
    gamestate = GameStateManager::share();
    centre = gameObject().GetComponent<CentreInputControl>();
    // The match's map, and the computer's copies of it, follow the rule of the current turn.
    turnRule_.enabled = gamestate->LongJumpState();
    map.SetJumpRuleSource(&turnRule_);
}

void BoardControl::Start() {
    map.CreateEmptyBoard(board);
    players.clear();
    const std::optional<GameDefine::SavedMatch> resumed = gamestate->TakeResumedMatch();
    if (resumed) {
        RestoreSeats(*resumed);
    } else {
        saved_match::Clear();  // a new match replaces the interrupted one
        players.reserve(static_cast<size_t>(gamestate->numberOfPlayer()));
        for (const GameDefine::PlayerInfo& seat : gamestate->players) {
            if (seat.type == PlayerType::None) continue;
            AddSeat(seat);
            CreatePlayerBalls(players.back());
        }
    }
    cam->InitialView(gamestate->firstHumanPlayer());
    cam->InitialMove();
    // A resumed match skips the random draw of the first seat, as RestoreSeats has already set
    // currentPlayerIndex.
    StartCoroutine(resumed ? ResumeSequence() : GameStartupSequence());
}

void BoardControl::AddSeat(const GameDefine::PlayerInfo& info) {
    PlayerState& player = players.emplace_back();
    player.info = info;
    player.isLocalPlayer = info.type == PlayerType::Human;
}

void BoardControl::RestoreSeats(const GameDefine::SavedMatch& saved) {
    players.reserve(saved.seats.size());
    for (const GameDefine::SavedSeat& seat : saved.seats) {
        AddSeat(seat.info);
        PlayerState& player = players.back();
        // Null results are kept too, so positions in balls match the saved ones and the lastBall
        // index below picks the right ball.
        for (const Location& hole : seat.balls) player.balls.push_back(CreateBall(hole, seat.info.color));
        player.stepCount = seat.stepCount;
        player.isCompleted = seat.isCompleted;
        player.place = seat.place;
        player.lastTargetLocationIndex = seat.lastTargetLocationIndex;
        if (seat.lastBall >= 0) player.lastBall = player.balls[static_cast<size_t>(seat.lastBall)];
        // Rebuilt by counting, because the next seat to finish takes completedCount + 1 as its
        // place: with two finished seats restored, the next one is third.
        completedCount += seat.isCompleted ? 1 : 0;
        if (seat.info.color == saved.currentSeat) currentPlayerIndex = static_cast<int32_t>(players.size() - 1);
    }
    // Only the game state is set here; BeginTurn, called from OpenFirstTurn, copies it to
    // turnRule_ before the first move.
    gamestate->SetLongJumpState(saved.longJump);
}

GameDefine::SavedMatch BoardControl::CaptureMatch() const {
    GameDefine::SavedMatch match;
    match.currentSeat = currentPlayer ? currentPlayer->info.color : -1;
    match.longJump = turnRule_.enabled;
    for (const PlayerState& player : players) {
        GameDefine::SavedSeat& seat = match.seats.emplace_back();
        seat.info = player.info;
        seat.stepCount = player.stepCount;
        seat.isCompleted = player.isCompleted;
        seat.place = player.place;
        seat.lastTargetLocationIndex = player.lastTargetLocationIndex;
        for (size_t k = 0; k < player.balls.size() && k < seat.balls.size(); ++k) {
            if (!player.balls[k]) continue;
            seat.balls[k] = player.balls[k]->location;
            if (player.balls[k] == player.lastBall) seat.lastBall = static_cast<int32_t>(k);
        }
    }
    return match;
}

void BoardControl::CreatePlayerBalls(PlayerState& player) {
    player.balls.clear();
    for (const Location& location : board.BaseArea(player.info.color)) {
        player.balls.push_back(CreateBall(location, player.info.color));
    }
}

BallControl* BoardControl::CreateBall(Location location, int color) {
    // A hole holds one ball at most, which BallStandingAt depends on. Location and colour are
    // checked before instantiating, so a refusal here leaves no object behind.
    if (!map.isOnBoard(location) || map.hasBallOnBoard(location)) return nullptr;
    if (color < 0 || color >= static_cast<int>(ballTemplate.size())) return nullptr;
    engine::GameObject* object = engine::Instantiate(ballTemplate[static_cast<size_t>(color)], BallImage);
    BallControl* ball = object ? object->GetComponent<BallControl>() : nullptr;
    if (!ball) {
        engine::Log::Error(engine::Log::Format("ball template ", color, " makes no ball"));
        return nullptr;
    }
    object->transform().SetLocalPosition(BoardPosition(location));
    ball->ballColor = color;
    ball->location = location;
    // The map keeps its own record of occupied holes, which must agree with ball->location.
    map.AddBallOnBoard(location);
    return ball;
}

void BoardControl::CreateCaptureBalls() {
    std::vector<engine::GameObject*> pool;
    for (int k = 0; k < 60; ++k) {
        // Over 60 rounds, k % 6 gives ten balls from each of the first six templates.
        pool.push_back(engine::Instantiate(ballTemplate[static_cast<size_t>(k % 6)], BallImage));
    }
    for (GameDefine::BoardHole* entry : board.allHoles()) {
        auto* hole = dynamic_cast<BaseHole*>(entry);
        if (!hole || !hole->isCommon || pool.empty()) continue;
        const auto pick = pool.begin() + engine::Random::Range(0, static_cast<int>(pool.size()));
        engine::GameObject* object = *pick;
        pool.erase(pick);
        BallControl* ball = object ? object->GetComponent<BallControl>() : nullptr;
        if (!ball) continue;
        object->transform().SetLocalPosition(BoardPosition(hole->location));
        ball->ballColor = BallControl::displayOnlyColor;
        ball->location = hole->location;
        map.AddBallOnBoard(hole->location);
        captureBalls.push_back(ball);
    }
}

glm::vec3 BoardControl::BoardPosition(Location location) const { return ToVector(board.GetHolePosition(location)); }

void BoardControl::ShowMessage(const std::string& key) {
    // Every change of message, clearing included, raises the count, so that a delayed prompt can
    // tell whether its message is still on show.
    ++messageCount_;
    lastMessageKey = key;
    menu->ShowMessage(engine::Localization::Shared().Get(key));
}

void BoardControl::ClearMessage() {
    ++messageCount_;
    lastMessageKey.clear();
    menu->ShowMessage("");
}

// ---- Turn cycle ----

engine::Task BoardControl::GameStartupSequence() {
    co_await engine::Seconds(0.1);
    ShowMessage("k_ready");
    co_await engine::Seconds(1.0);
    ShowMessage("k_sequenceOrder");
    co_await engine::Seconds(1.0);
    ShowMessage("k_play");
    if (players.empty()) {
        engine::Log::Warning("a match without seats has nobody to start");
        co_return;
    }
    currentPlayerIndex = engine::Random::Range(0, static_cast<int>(players.size()));
    OpenFirstTurn();
}

engine::Task BoardControl::ResumeSequence() {
    co_await engine::Seconds(0.1);
    ShowMessage("k_ready");
    co_await engine::Seconds(1.0);
    OpenFirstTurn();
}

void BoardControl::OpenFirstTurn() {
    currentPlayer = &players[static_cast<size_t>(currentPlayerIndex)];
    BeginTurn();
    // Saved after BeginTurn, so that the turn's jump rule goes into it, and before input opens, so
    // that it holds the position at the start of the turn.
    saved_match::Store(CaptureMatch());
    currentPlayer->ReadyForTouch(true);
    menu->DisplayPlayer(currentPlayer->info.color);
    if (currentPlayer->isLocalPlayer) menu->PassButtonEnable(true);
    ShowPlayerTrunMessage();
    if (isMasterBoard) {
        // Configured before the loop starts, as the loop asks ai for moves. The loop has no exit,
        // so it is started here once and not for each turn.
        ai->ConfigBoard(board, map);
        StartCoroutine(GameAIControlLoop());
    }
    menu->Invoke("ControlButtonEnable", 2.0);
}

// The rule is copied once per turn, so a change of the setting in the middle of a turn takes
// effect with the next one.
void BoardControl::BeginTurn() { turnRule_.enabled = gamestate->LongJumpState(); }

void BoardControl::ShowPlayerTrunMessage() {
    if (!currentPlayer) return;
    ShowMessage(currentPlayer->isLocalPlayer ? "k_playerSelecting" : "k_computerTurn");
}

void BoardControl::ShowScheduledTurnPrompt() {
    if (scheduledPrompts_.empty()) return;
    const std::uint64_t askedAt = scheduledPrompts_.front();
    scheduledPrompts_.pop_front();
    // UndoMovement stored the count its own message had. If that was 12 and a ball has been picked
    // since, the count is 13 and the prompt is dropped instead of covering the newer message.
    if (askedAt == messageCount_) ShowPlayerTrunMessage();
}

void BoardControl::PromptAfterMove() {
    // With nothing marked the only way on is to end the turn.
    if (movingCount != 0 && (!curretNextLocation || curretNextLocation->availableLocation() == 0)) {
        ShowMessage("k_playerCanFinish");
    }
}

void BoardControl::HideTurnButtons() {
    menu->PassButtonEnable(false);
    menu->UndoButtonEnable(false);
    menu->FinishedButtonEnable(false);
}

void BoardControl::ShowTurnButtons() {
    // Undo is offered after exactly one move: lastBallLocation is the turn's starting hole and
    // lastBridgeLocation the latest bridge, and only then do they describe the same jump. With 0
    // moves only passing is possible, with 2 or more only finishing.
    menu->UndoButtonEnable(movingCount == 1);
    menu->FinishedButtonEnable(movingCount != 0);
    menu->PassButtonEnable(movingCount == 0);
}

// currentPlayer must be set; the callers check it first. Unlike ClearSelection, this also lets go
// of the ball and closes the seat's balls to touch.
void BoardControl::StopTurnInput() {
    if (curretNextLocation) curretNextLocation->DeleteMarking();
    curretNextLocation.reset();
    currentPlayer->ReadyForTouch(false);
    current->ReleaseBall();
    HideTurnButtons();
}

void BoardControl::PlayerEndTurn() {
    if (!currentPlayer) return;
    StopTurnInput();
    // Tested before SwitchPlayer, which looks for a seat that has not finished.
    if (isAllPlayerCompleted()) {
        menu->playerLabel->ShowPlayer(-1);
        saved_match::Clear();  // a finished match is not taken up again
        StartCoroutine(GameCompleted());
        return;
    }
    SwitchPlayer();
    BeginTurn();
    currentPlayer->ReadyForTouch(true);
    menu->playerLabel->ShowPlayer(currentPlayer->info.color);
    if (currentPlayer->isLocalPlayer) menu->PassButtonEnable(true);
    // OnSelectBall refuses any ball while this is not 0, so the new seat could not select without
    // the reset.
    movingCount = 0;
    // Counted at the handover, for the incoming seat. The computer loop also reads this number as
    // a mark that the turn has changed.
    currentPlayer->stepCount += 1;
    // Saved after the switch, the rule and the step count, so the stored match describes the turn
    // now beginning.
    saved_match::Store(CaptureMatch());
    ShowPlayerTrunMessage();
}

void BoardControl::PlayerPassTurn() { StartCoroutine(WaitingPassTrun()); }

engine::Task BoardControl::WaitingPassTrun() {
    ShowMessage("k_playerPassTurn");
    // The passing seat takes no more input while the pass is announced: a second pass, or a
    // move, in that second would act in the next seat's turn.
    if (currentPlayer) StopTurnInput();
    co_await engine::Seconds(1.0);
    PlayerEndTurn();
}

void BoardControl::SwitchPlayer() {
    GameDefine::FixedList<bool, GameDefine::Board::seatCount> finished;
    for (const PlayerState& player : players) finished.push_back(player.isCompleted);
    currentPlayerIndex = GameDefine::NextSeatToPlay(finished, currentPlayerIndex);
    currentPlayer = &players[static_cast<size_t>(currentPlayerIndex)];
}

// ---- Selection and movement ----

void BoardControl::RemoteSelectBall(Location location) {
    if (!currentPlayer) return;
    // Only the current seat's balls are searched, so an empty hole or another seat's ball selects
    // nothing.
    if (BallControl* ball = BallStandingAt(currentPlayer->balls, location)) {
        OnSelectBall(ball, currentPlayer->isLocalPlayer);
    }
}

void BoardControl::OnSelectBall(BallControl* ball, bool needShowMarking) {
    // One ball per turn: after a move the choice is fixed, until an undo sets the count back to 0.
    if (movingCount != 0) return;
    current->PickUp(ball);
    if (curretNextLocation) curretNextLocation->DeleteMarking();
    curretNextLocation = std::make_unique<NextLocationData>(ball->location, board, map, true, needShowMarking);
    // Kept as the hole an undo returns to.
    lastBallLocation = ball->location;
    if (currentPlayer->isLocalPlayer) ShowMessage("k_playerSelectTarget");
}

bool BoardControl::RemoteSelectHole(Location location) {
    if (!currentPlayer) return false;
    return OnSelectHole(dynamic_cast<BaseHole*>(board.GetHole(location)), currentPlayer->isLocalPlayer);
}

void BoardControl::ClearSelection() {
    if (curretNextLocation) curretNextLocation->DeleteMarking();
    curretNextLocation.reset();
    HideTurnButtons();
}

bool BoardControl::OnSelectHole(BaseHole* hole, bool needShowMarking) {
    if (SoundControl::share) SoundControl::share->PlayJumpSound();
    if (!hole || !curretNextLocation || curretNextLocation->availableLocation() == 0) return false;
    const Location target = hole->location;
    const auto& steps = curretNextLocation->moveToLocation;
    if (steps && std::find(steps->begin(), steps->end(), target) != steps->end()) {
        StartCoroutine(MoveBallOneStep(target, false));
        movingCount += 1;
        ClearSelection();
        return true;
    }
    bool started = false;
    const auto& jumps = curretNextLocation->jumpToLocation;
    for (size_t k = 0; k < jumps.landings.size(); ++k) {
        if (jumps.landings[k] == target) {
            // The bridge at the same index is passed on for the arc. The first false leaves out
            // single steps, so only further jumps can follow this one.
            StartCoroutine(JumpBall(jumps.landings[k], jumps.bridges[k], false, needShowMarking));
            movingCount += 1;
            started = true;
            break;
        }
    }
    // Cleared last because jumps refers into curretNextLocation, which this resets. A hole out of
    // reach clears the selection too, and the result is false.
    ClearSelection();
    return started;
}

engine::Task BoardControl::MoveBallOneStep(Location toLocation, bool needFindSolution) {
    BallControl* ball = current->pickupedBall;
    // Map and ball take the new hole before the tween runs, so the rules see the final position
    // while the ball is still gliding.
    map.MoveBallOnBoard(ball->location, toLocation);
    ball->location = toLocation;
    // The loop below waits for this flag, so it must be lowered before the tween that ends with
    // MoveFinished starts; a leftover true would skip the wait.
    ball->isFinishedMove = false;
    engine::TweenSystem::Get().MoveTo(&ball->gameObject(), BoardPosition(toLocation),
                                      {kStepTime, true, engine::Ease::Linear, "MoveFinished"});
    while (!ball->isFinishedMove) co_await engine::EndOfFrame();

    CheckPlayerIsCompleted();
    // Only an undo asks for this: the ball is back where it started and its choices are offered
    // again. An ordinary step ends the movement, so no choices follow it.
    if (needFindSolution) {
        curretNextLocation =
            std::make_unique<NextLocationData>(ball->location, board, map, true, currentPlayer->isLocalPlayer);
    }
    co_await engine::EndOfFrame();
    centre->BallStopMoving();
    // A seat that is not local stops here; for a computer seat GameAIControlLoop ends the turn.
    if (!currentPlayer->isLocalPlayer) co_return;
    if (currentPlayer->isCompleted) {
        ShowMessage("k_playerCompleted");
        co_await engine::Seconds(kFinishedPause);
        centre->PlayerEndTurn();
    } else {
        ShowTurnButtons();
        PromptAfterMove();
    }
}

engine::Task BoardControl::JumpBall(Location toLocation, Location withBridge, bool needFindMoveData,
                                    bool needShowMarking) {
    // Remembered because an undo jumps back over the same bridge.
    lastBridgeLocation = withBridge;
    BallControl* ball = current->pickupedBall;
    engine::GameObject* object = &ball->gameObject();
    glm::vec3 apex = BoardPosition(withBridge);
    apex.z = kJumpApexZ;
    const glm::vec3 end = BoardPosition(toLocation);
    // Built before ball->location changes, because the path starts at the old hole.
    const std::vector<glm::vec3> path{BoardPosition(ball->location), apex, end};

    const float frameRate = TargetFrameRate();
    // The share of the path covered per frame. At 60 frames a second and a distance of 2 it is 20
    // / 60 / 2 = 0.167, so the flight takes about 6 frames and trailTime starts at 0.1 s.
    const float delta = kJumpSpeed / frameRate / glm::distance(object->transform().localPosition(), end);
    float trailTime = 1.0f / delta / frameRate;
    // Long trails are shortened and short ones stretched: a distance of 10 gives 0.5 s, which
    // becomes 0.4, while the 0.1 s above becomes 0.11.
    if (trailTime > 0.4f) {
        trailTime *= 0.8f;
    } else if (trailTime < 0.2f) {
        trailTime *= 1.1f;
    }
    current->CreateTrail(trailTime);

    map.MoveBallOnBoard(ball->location, toLocation);
    ball->location = toLocation;
    for (float t = 0.0f; t <= 1.0f; t += delta) {
        engine::PutOnPath(object, path, t, true);
        co_await engine::EndOfFrame();
    }
    // The steps of t need not land on exactly 1, so the loop can stop short of the hole; this puts
    // the ball exactly on it.
    object->transform().SetLocalPosition(end);
    current->ReleaseTrail();
    CheckPlayerIsCompleted();

    if (currentPlayer->isCompleted) {
        ShowMessage("k_playerCompleted");
        co_await engine::Seconds(kFinishedPause);
        co_await engine::EndOfFrame();
    } else {
        curretNextLocation = std::make_unique<NextLocationData>(ball->location, board, map, needFindMoveData,
                                                                needShowMarking);
        co_await engine::EndOfFrame();
    }
    centre->BallStopMoving();
    if (!currentPlayer->isLocalPlayer) co_return;
    if (currentPlayer->isCompleted) {
        co_await engine::Seconds(0.1);
        centre->PlayerEndTurn();
    } else {
        ShowTurnButtons();
        PromptAfterMove();
    }
}

void BoardControl::UndoMovement() {
    BallControl* ball = current->pickupedBall;
    if (!ball || !currentPlayer) return;
    // A single step covers a distance of 1 and a jump more, so the distance alone tells which kind
    // of move to reverse.
    if (map.DistanceBetween(lastBallLocation, ball->location) == 1) {
        StartCoroutine(MoveBallOneStep(lastBallLocation, true));
    } else {
        StartCoroutine(JumpBall(lastBallLocation, lastBridgeLocation, true, currentPlayer->isLocalPlayer));
        // The choices shown after the first jump are still marked here, and JumpBall makes new
        // ones only after landing. The step branch has none left, since OnSelectHole cleared them.
        if (curretNextLocation) curretNextLocation->DeleteMarking();
        curretNextLocation.reset();
    }
    movingCount = 0;
    HideTurnButtons();
    ShowMessage("k_undo");
    scheduledPrompts_.push_back(messageCount_);
    Invoke("ShowScheduledTurnPrompt", kUndoPromptDelay);
}

// ---- Completion ----

const GameDefine::Board::Area& BoardControl::TargetOf(const PlayerState& player) const {
    return board.TargetArea(player.info.color);
}

bool BoardControl::isPlayerBallFillTheDeepCorner() const {
    return currentPlayer && GameDefine::FillsDeepCorner(TargetOf(*currentPlayer), HolesOf(currentPlayer->balls));
}

void BoardControl::CheckPlayerIsCompleted() {
    PlayerState& player = *currentPlayer;
    const SeatHoles holes = HolesOf(player.balls);
    if (GameDefine::IsSeatCompleted(TargetOf(player), holes)) {
        // The check runs after every move, so this guard keeps a seat that has already finished
        // from being counted again. Places start at 1.
        if (!player.isCompleted) {
            player.isCompleted = true;
            completedCount += 1;
            player.place = completedCount;
        }
        return;
    }
    // Only the board that runs the computer players steers a computer seat's last ball.
    if (!isMasterBoard || player.info.type != PlayerType::AI) return;
    if (const auto aim = GameDefine::ChooseLastBall(TargetOf(player), holes)) {
        // The aim names a hole, so the ball is looked up by location. Both values are kept for
        // later turns: once lastBall is set, the computer loop asks for a solution for that ball
        // alone.
        player.lastTargetLocationIndex = aim->targetIndex;
        player.lastBall = BallStandingAt(player.balls, aim->ball);
    }
}

engine::Task BoardControl::GameCompleted() {
    ShowMessage("k_allPlayerCompleted");
    co_await engine::Seconds(1.0);
    ClearMessage();
    menu->LoadGameCompleteMenu(static_cast<int>(players.size()));
    for (const PlayerState& player : players) {
        co_await engine::Seconds(0.5);
        menu->gameCompleteMenu->AddPlayerResult(player.info.color, player.stepCount, player.place);
        results.push_back({player.info.color, player.stepCount, player.place});
    }
}

// ---- Computer turn loop ----

engine::Task BoardControl::GameAIControlLoop() {
    co_await engine::Seconds(0.25);
    for (;;) {
        PlayerState* seat = nullptr;
        for (;;) {
            const bool computerToMove = currentPlayer && currentPlayer->info.type == PlayerType::AI &&
                                        !currentPlayer->isCompleted;
            seat = computerToMove ? currentPlayer : nullptr;
            co_await engine::Seconds(0.25);
            // The seat must be the same before and after the wait, so a turn that is just being
            // handed over is not acted upon.
            if (seat && seat == currentPlayer) break;
        }
        if (seat->lastBall) {
            co_await ai->FindLastBallSolution(seat->info.color, seat->lastBall->location, seat->lastTargetLocationIndex);
        } else {
            const SeatHoles holes = HolesOf(seat->balls);
            co_await ai->FindSolution(seat->info.color, {holes.begin(), holes.end()}, seat->info.aiLevel);
        }
        co_await engine::Seconds(0.1);
        if (ai->isNoFoundSolution()) {
            // A pass ends the turn a second later; act again only once the turn has changed.
            const int32_t turnMark = seat->stepCount;
            centre->PlayerPassTurn();
            co_await engine::Seconds(0.1);
            // The step count is needed as well: when this is the only unfinished seat, the turn
            // comes back to it and currentPlayer stays equal.
            co_await engine::Until([this, seat, turnMark] { return currentPlayer != seat || seat->stepCount != turnMark; });
        } else {
            // Awaited to its end before the turn is closed; the move coroutines leave that closing
            // to this loop for computer seats.
            co_await ai->MoveBall();
            co_await engine::Seconds(0.1);
            centre->PlayerEndTurn();
            co_await engine::Seconds(0.1);
        }
        co_await engine::Seconds(0.25);
    }
}
