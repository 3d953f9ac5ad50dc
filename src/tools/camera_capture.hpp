#pragma once
// A keyboard tool on an object that carries a camera: "s" saves the camera's view as a PNG
// with real transparency (Capture-0.png, Capture-1.png, ... in the working folder), "q" starts
// the numbering again. The next number is kept in the key-value store under "Capture-",
// written as it changes, so it carries over scene loads and runs. A capture never replaces a
// file: a number whose file exists is passed over.
//
// CameraImage and CameraSnapshot are this one tool under two names; each has its own
// zzTransparencyCapture, and so its own camera, but they share the stored number and the
// file names.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/coroutine.hpp"
#include "tools/transparency_capture.hpp"

namespace tools {

template <typename Owner>
class CameraCapture : public engine::Component {
public:
    using zzTransparencyCapture = TransparencyCapture<Owner>;

    // The file-name prefix, and the key under which `count` is stored.
    static constexpr const char* kFilePrefix = "Capture-";

    int count = 0;          // number put into the next file name
    std::string filename;   // always kFilePrefix

    void Awake() override;
    void LateUpdate() override;

    // Saves one transparent capture at the end of this frame, after drawing, to the first free
    // number from `count` on; the number advances past it only when the file was written.
    engine::Task SaveCameraView();

private:
    std::string FileFor(int number) const;
};

}  // namespace tools
