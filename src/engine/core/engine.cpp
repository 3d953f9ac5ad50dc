/*
 * Owns the scheduler, the world and the systems, and drives them frame by frame. Step moves the
 * clock first, so updates, sequences and rendering in that frame see the same time, and carries
 * out a pending scene change only once the frame's work is finished. One instance at a time is
 * reachable through Get, which aborts the program when there is none.
 */
#include "engine/core/engine.hpp"

#include <cassert>
#include <cstdlib>

#include "engine/core/log.hpp"

namespace engine {
namespace {
Engine* current = nullptr;
}  // namespace

Engine::Engine() : scheduler_(std::make_unique<Scheduler>()), world_(std::make_unique<World>(*scheduler_)) {
    assert(!current && "one engine at a time");
    current = this;
}

Engine::~Engine() {
    // Components may talk to systems while they are destroyed, so objects go first.
    world_->DestroyAll();
    // Last added goes first: a system may stand on one added before it (the renderer on the
    // platform's GL context).
    while (!systems_.empty()) systems_.pop_back();
    // The world was built on a reference to the scheduler, so it goes first. The global pointer is
    // cleared last, which keeps Get working for destructors that run here.
    world_.reset();
    scheduler_.reset();
    current = nullptr;
}

Engine& Engine::Get() {
    if (!current) {
        Log::Error("no engine exists");
        std::abort();
    }
    return *current;
}

bool Engine::Exists() { return current != nullptr; }

void Engine::Step(float deltaSeconds) {
    time_.frameCount += 1;
    time_.deltaTime = deltaSeconds;
    time_.time += deltaSeconds;

    ForEachSystem([](EngineSystem& s) { s.BeginFrame(); });
    world_->RunUpdates();
    scheduler_->RunSequencePhase();
    world_->RunLateUpdates();
    ForEachSystem([](EngineSystem& s) { s.AfterLateUpdate(); });
    ForEachSystem([](EngineSystem& s) { s.Render(); });
    time_.inEndOfFrame = true;
    scheduler_->RunEndOfFramePhase();
    time_.inEndOfFrame = false;
    ForEachSystem([](EngineSystem& s) { s.EndFrame(); });
    world_->FlushDestroyed();

    if (scenes_.loadPending()) {
        // Emptied before loading, so a request made by the new scene's builder is not wiped and
        // waits for the end of a later Step.
        const std::string next = std::exchange(scenes_.pending_, {});
        LoadSceneNow(next);
    }
}

void Engine::ForEachSystem(const std::function<void(EngineSystem&)>& fn) {
    // By index: a system may add another while it runs (made on first use).
    for (size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i]);
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames && !quitRequested_; ++i) StepFixed();
}

void Engine::RunSeconds(double seconds) {
    // The small margin absorbs rounding in the summed time: a total of 0.9999999 counts as one
    // second instead of costing an extra frame.
    const double end = time_.time + seconds - 1e-6;
    while (time_.time < end && !quitRequested_) StepFixed();
}

void Engine::LoadSceneNow(const std::string& name) {
    auto it = scenes_.builders_.find(name);
    // Checked before anything is destroyed, so an unknown name leaves the current scene running.
    if (it == scenes_.builders_.end()) {
        Log::Error(Log::Format("no scene named \"", name, "\""));
        return;
    }
    world_->DestroyNonPersistent();
    ForEachSystem([](EngineSystem& s) { s.OnSceneUnloaded(); });
    // Name and load count change before the builder runs, so code it calls already sees the new
    // scene as active.
    scenes_.active_ = name;
    scenes_.loads_ += 1;
    it->second();
    ForEachSystem([](EngineSystem& s) { s.OnSceneLoaded(); });
}

void Engine::NotifyApplicationPause(bool paused) {
    world_->ForEachComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::NotifyApplicationQuit() {
    // Makes repeated calls harmless: components hear about quitting once.
    if (quitNotified_) return;
    quitNotified_ = true;
    world_->ForEachComponent([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace engine
