#pragma once
// The automation driver's view of "GameScene": where each ball and hole image is drawn through
// the match camera, and the match's state for the state line.
#include "app/scene_probe.hpp"

class BoardControl;

class GameSceneProbe : public SceneProbe {
public:
    GameSceneProbe();

    ScreenPoint Ball(GameDefine::Location at) const override;
    ScreenPoint Hole(GameDefine::Location at) const override;

    // Fields: current, movingCount, ballMoving, message, buttons, panels, selected, marked,
    // seats, results, camera and touch. Nothing while the match is not built yet.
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
