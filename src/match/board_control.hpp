#pragma once
// The match controller: builds the board, seats the players with their balls, runs the
// opening, the turn cycle, ball selection and movement (single steps, jump hops and chains,
// undo), completion and the closing results, and the computer turn loop. Commands reach it
// through the input hub on the same object.
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "board/board.hpp"
#include "board/board_map_data.hpp"
#include "board/game_define.hpp"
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
    engine::Task WaitingPassTrun();
    engine::Task MoveBallOneStep(GameDefine::Location toLocation, bool needFindSolution);
    engine::Task JumpBall(GameDefine::Location toLocation, GameDefine::Location withBridge, bool needFindMoveData,
                          bool needShowMarking);
    engine::Task GameCompleted();
    engine::Task GameAIControlLoop();

private:
    // Input of the current seat stops: its selection and marks, its balls' touch, the lifted
    // ball and the turn buttons.
    void StopTurnInput();
    void ClearSelection();
    void HideTurnButtons();
    // After a move of a local seat: Undo after exactly one move, Finish after any, Pass before any.
    void ShowTurnButtons();
    // For each index of the seat's target area, whether one of the seat's own balls stands there.
    std::array<bool, 10> OwnBallsOnTarget(const PlayerState& player) const;
};
