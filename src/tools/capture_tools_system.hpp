#pragma once
// Puts the developer capture tools on every scene the engine loads: CameraImage ("s", "q") on
// the main camera's object (the first camera when none is marked main) and ScreenCapture
// ("c", "q") on an object of its own, and makes TmpConfig. The program installs it only when
// asked to on its command line; players never have the tools.
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"

namespace tools {

class CaptureToolsSystem : public engine::EngineSystem {
public:
    // The name of the object that carries ScreenCapture.
    static constexpr const char* kObjectName = "Capture Tools";

    // Checks at the start of each frame, so a new scene, or a camera made late, gets its tools
    // before its first update.
    void BeginFrame() override;

private:
    void EquipCamera();

    engine::ObjectRef screenTool_;
    engine::ObjectRef cameraObject_;
};

}  // namespace tools
