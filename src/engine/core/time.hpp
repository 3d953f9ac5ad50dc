#pragma once
#include <cstdint>

namespace engine {

// Game time of the current frame.
struct Time {
    double time = 0.0;        // seconds since start, advanced once per frame
    float deltaTime = 0.0f;   // seconds since the previous frame
    uint64_t frameCount = 0;  // frames stepped so far
    int targetFrameRate = 60; // frames per second the loop paces to (and headless steps by)
    bool inEndOfFrame = false;

    float FixedDelta() const { return 1.0f / static_cast<float>(targetFrameRate > 0 ? targetFrameRate : 60); }
};

}  // namespace engine
