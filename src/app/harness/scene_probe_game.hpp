#pragma once
// The automation driver's view of "GameScene": where each ball and hole image is drawn through
// the match camera, and the match's state for the state line.
#include "app/harness/scene_probe.hpp"

class BoardControl;

class GameSceneProbe : public SceneProbe {
public:
    GameSceneProbe();

    ScreenPoint Ball(GameDefine::Location at) const override;
    ScreenPoint Hole(GameDefine::Location at) const override;

    // Fields: current (the colour of the seat to move; -1 before the first seat is drawn and
    // once every seat has finished), movingCount, ballMoving, message (the last key shown, ""
    // after a clear), buttons, panels, selected (the lifted ball), marked (holes drawn with the
    // destination mark), seats, results, camera (pivot angle, camera height, orthographic
    // size, pivot position) and touch. Nothing while the match is not built yet.
    void WriteState(JsonWriter& json) const override;

private:
    ScreenPoint OnScreen(const glm::vec3& world) const;
    void WriteButtons(JsonWriter& json) const;
    void WritePanels(JsonWriter& json) const;
    void WriteSelection(JsonWriter& json) const;
    void WriteSeats(JsonWriter& json) const;
    void WriteResults(JsonWriter& json) const;
    void WriteCamera(JsonWriter& json) const;

    BoardControl* board_ = nullptr;
};
