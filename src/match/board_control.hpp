#pragma once
// The match controller: builds the board, seats the players with their balls, runs the
// opening, the turn cycle, ball selection and movement (single steps, jump hops and chains,
// undo), completion and the closing results, and the computer turn loop. Commands reach it
// through the input hub on the same object.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "board/board.hpp"
#include "board/board_map_data.hpp"
#include "board/game_define.hpp"
#include "board/jump_rule_source.hpp"
#include "board/saved_match.hpp"
#include "engine/core/component.hpp"
#include "engine/core/coroutine.hpp"
#include "engine/core/object.hpp"

class BallControl;
class BaseHole;
class CentreInputControl;
class ComputerControl;
class GameMenu;
class GameStateManager;
class PlayerPickup;
class ViewCamera;

class BoardControl : public engine::Component {
public:
    // The run-time state of one occupied seat.
    class PlayerState {
    public:
        // Switches touch reception of a local seat's balls; a computer seat's balls stay as made.
        void ReadyForTouch(bool state);

        GameDefine::PlayerInfo info;
        bool isLocalPlayer = false;
        bool isCompleted = false;
        int32_t stepCount = 0;
        // The seat's place in the finishing order (1 for the first), 0 while it plays on.
        int32_t place = 0;
        // A computer seat's one ball still outside its target area, once nine are home.
        BallControl* lastBall = nullptr;
        int32_t lastTargetLocationIndex = 0;
        // The seat's ten balls, in base-area order.
        std::vector<BallControl*> balls;
    };

    // The destinations of one selected ball, marked on screen for a local seat.
    class NextLocationData {
    public:
        NextLocationData(GameDefine::Location location, const GameDefine::Board& board,
                         const GameDefine::BoardMapData& map, bool needMoveData, bool needShowMarking);

        void DeleteMarking();
        int availableLocation() const { return static_cast<int>(nextLocation.size()); }

        GameDefine::Location startLocation;
        GameDefine::BoardMapData::JumpPositions jumpToLocation;
        // None when single steps are not offered (after a jump hop).
        std::optional<GameDefine::BoardMapData::MovePositions> moveToLocation;
        // Jump landings first, in search order, then the single-step holes.
        std::vector<BaseHole*> nextLocation;
        bool hasMarking = false;

    private:
        void AddAvailableNextLocation(const GameDefine::Board& board, std::span<const GameDefine::Location> locations);
    };

    // One row of the results panel, as reported to it.
    struct SeatResult {
        int color = 0;
        int steps = 0;
        int place = 0;
    };

    BoardControl();
    void Awake() override;
    void Start() override;

    // Set-up and turn cycle.
    BallControl* CreateBall(GameDefine::Location location, int color);
    BallControl* CreateBall(GameDefine::Location location) { return CreateBall(location, 0); }
    void CreatePlayerBalls(PlayerState& player);
    void CreateCaptureBalls();
    glm::vec3 BoardPosition(GameDefine::Location location) const;
    void ShowMessage(const std::string& key);
    void ClearMessage();
    void ShowPlayerTrunMessage();
    void PlayerEndTurn();
    void PlayerPassTurn();
    void SwitchPlayer();
    bool CanUndoMovement() const { return movingCount == 1; }
    bool CanSelectBall() const { return movingCount == 0; }
    bool isAllPlayerCompleted() const { return completedCount == static_cast<int32_t>(players.size()); }

    // Selection and movement.
    void RemoteSelectBall(GameDefine::Location location);
    void OnSelectBall(BallControl* ball, bool needShowMarking);
    // Whether a move started.
    bool RemoteSelectHole(GameDefine::Location location);
    bool OnSelectHole(BaseHole* hole, bool needShowMarking);
    void UndoMovement();

    // Completion.
    void CheckPlayerIsCompleted();
    bool isPlayerBallFillTheDeepCorner() const;

    // The match as it stands at the start of the current seat's turn, for keeping across runs.
    GameDefine::SavedMatch CaptureMatch() const;

    // Scene values.
    engine::Transform* BallImage = nullptr;
    std::array<engine::Template, 6> ballTemplate;
    bool isMasterBoard = true;
    ViewCamera* cam = nullptr;

    std::vector<PlayerState> players;

    GameMenu* menu = nullptr;
    ComputerControl* ai = nullptr;
    PlayerPickup* current = nullptr;

    int32_t currentPlayerIndex = 0;
    // None until the opening has drawn the first seat.
    PlayerState* currentPlayer = nullptr;
    std::unique_ptr<NextLocationData> curretNextLocation;
    std::vector<BallControl*> captureBalls;
    CentreInputControl* centre = nullptr;
    GameDefine::Board board;
    GameDefine::BoardMapData map;
    GameStateManager* gamestate = nullptr;
    GameDefine::Location lastBallLocation;
    GameDefine::Location lastBridgeLocation;
    int32_t movingCount = 0;
    int32_t completedCount = 0;

    // What the match has shown, for state reports: the last message key ("" after a clear) and
    // the rows handed to the results panel.
    std::string lastMessageKey;
    std::vector<SeatResult> results;

    // Timed sequences.
    engine::Task GameStartupSequence();
    // The opening of a match taken up again: no draw, the saved current seat's turn begins.
    engine::Task ResumeSequence();
    engine::Task WaitingPassTrun();
    engine::Task MoveBallOneStep(GameDefine::Location toLocation, bool needFindSolution);
    engine::Task JumpBall(GameDefine::Location toLocation, GameDefine::Location withBridge, bool needFindMoveData,
                          bool needShowMarking);
    engine::Task GameCompleted();
    engine::Task GameAIControlLoop();

private:
    // The long-jump rule as it stood when the current turn began: a change of the setting
    // during a turn applies from the next one, so no chain or planned path loses its legs.
    class TurnJumpRule : public GameDefine::JumpRuleSource {
    public:
        bool LongJumpEnabled() const override { return enabled; }
        bool enabled = true;
    };
    // The current seat's turn begins: it takes the rule of the moment.
    void BeginTurn();
    // The turn prompt scheduled after an undo, shown only if no message came in between.
    void ShowScheduledTurnPrompt();
    // After a person's move: what the message line says now that the buttons are offered.
    void PromptAfterMove();

    TurnJumpRule turnRule_;
    // Counts the messages shown, so a scheduled prompt knows whether it is still current.
    std::uint64_t messageCount_ = 0;
    std::deque<std::uint64_t> scheduledPrompts_;

    void AddSeat(const GameDefine::PlayerInfo& info);
    // Every seat's balls, counts and end-game aim, and the current seat, as `saved` left them.
    void RestoreSeats(const GameDefine::SavedMatch& saved);
    // The current seat's turn begins: its input opens, and the computer turn loop starts.
    void OpenFirstTurn();
    // Input of the current seat stops: its selection and marks, its balls' touch, the lifted
    // ball and the turn buttons.
    void StopTurnInput();
    void ClearSelection();
    void HideTurnButtons();
    // After a move of a local seat: Undo after exactly one move, Finish after any, Pass before any.
    void ShowTurnButtons();
    // The corner the seat must fill.
    const GameDefine::Board::Area& TargetOf(const PlayerState& player) const;
};
