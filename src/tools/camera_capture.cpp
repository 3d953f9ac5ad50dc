/*
 * A key press in LateUpdate starts a coroutine that waits for the end of the frame, picks a free
 * file number and has this Owner's capture write the picture. The count is read in Awake and
 * stored again after each written file or reset.
 */
#include "tools/camera_capture.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/runtime/input_system.hpp"
#include "tools/camera_image.hpp"
#include "tools/camera_snapshot.hpp"
#include "tools/capture_counter.hpp"

namespace tools {

template <typename Owner>
void CameraCapture<Owner>::Awake() {
    filename = kFilePrefix;
    count = ReadStoredCount(filename);
    zzTransparencyCapture::lCamera = gameObject().template GetComponent<engine::Camera>();
}

template <typename Owner>
void CameraCapture<Owner>::LateUpdate() {
    const engine::input::Input& input = engine::InputSystem::input();
    if (input.WentDown(engine::input::Key::S)) StartCoroutine(SaveCameraView());
    if (input.WentDown(engine::input::Key::Q)) {
        engine::Log::Info("Reset Count");
        count = 0;
        StoreCount(filename, count);
    }
}

template <typename Owner>
std::string CameraCapture<Owner>::FileFor(int number) const {
    return filename + std::to_string(number) + ".png";
}

template <typename Owner>
engine::Task CameraCapture<Owner>::SaveCameraView() {
    co_await engine::EndOfFrame();
    // With count at 3 and Capture-3.png already there, Capture-4.png is written and 5 is stored.
    const int number = FirstFreeNumber(count, [this](int n) { return FileFor(n); });
    if (zzTransparencyCapture::captureScreenshot(FileFor(number))) {
        count = NextCount(number);
        StoreCount(filename, count);
    }
}

// The member bodies live in this source file, so each Owner must be instantiated here or its users
// would not link.
template class CameraCapture<CameraImage>;
template class CameraCapture<CameraSnapshot>;

}  // namespace tools
