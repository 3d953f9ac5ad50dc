/*
 * Checks two object references at the start of each frame and fills whichever is empty: the object
 * carrying ScreenCapture, and the camera object that has a capture tool.
 */
#include "tools/capture_tools_system.hpp"

#include "engine/runtime/camera.hpp"
#include "engine/runtime/render_system.hpp"
#include "tools/camera_image.hpp"
#include "tools/camera_snapshot.hpp"
#include "tools/screen_capture.hpp"
#include "tools/tmp_config.hpp"

namespace tools {
namespace {

engine::Camera* CameraToEquip() {
    if (engine::Camera* main = engine::Camera::main()) return main;
    const auto& cameras = engine::RenderSystem::Get().cameras();
    return cameras.empty() ? nullptr : cameras.front();
}

}  // namespace

void CaptureToolsSystem::BeginFrame() {
    TmpConfig::Setup();
    if (!screenTool_) {
        engine::GameObject* object = engine::GameObject::Create(kObjectName);
        object->AddComponent<ScreenCapture>();
        screenTool_ = object;
    }
    if (!cameraObject_) EquipCamera();
}

void CaptureToolsSystem::EquipCamera() {
    engine::Camera* camera = CameraToEquip();
    // With no camera yet, cameraObject_ stays empty and the next frame tries again.
    if (!camera) return;
    engine::GameObject& object = camera->gameObject();
    // A scene that placed a capture tool itself keeps just that one.
    if (!object.GetComponent<CameraImage>() && !object.GetComponent<CameraSnapshot>()) {
        object.AddComponent<CameraImage>();
    }
    // Recorded even when the scene's own tool was found, which ends the search; a later change of
    // main camera does not move the tool while this reference holds.
    cameraObject_ = &object;
}

}  // namespace tools
