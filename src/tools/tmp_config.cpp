/*
 * Finds or makes the shared instance under a fixed name, and sets the frame rate on awake.
 */
#include "tools/tmp_config.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/shared_instance.hpp"

namespace {
constexpr int kFramesPerSecond = 30;
}  // namespace

TmpConfig* TmpConfig::share() { return engine::SharedInstance<TmpConfig>::Get("TmpConfig"); }

void TmpConfig::Awake() { engine::Engine::Get().time().targetFrameRate = kFramesPerSecond; }
