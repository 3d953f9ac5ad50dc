#pragma once
// The engine: one world of scene objects, the sequence scheduler, game time, scenes by name
// and the systems (input, tweens, physics, rendering, audio) that hook into the frame.
//
// One frame: begin-frame systems (input), updates, sequences and delayed calls, late updates,
// after-late-update systems (tweens), rendering, end-of-frame sequences, destructions, and a
// requested scene load.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scheduler.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"

namespace engine {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}
    virtual void AfterLateUpdate() {}
    virtual void Render() {}
    virtual void EndFrame() {}
    // Called after a scene load has destroyed the old objects and before the new scene is built.
    virtual void OnSceneUnloaded() {}
    // Called once the new scene's builder has run: the scene is wired.
    virtual void OnSceneLoaded() {}
};

class SceneManager {
public:
    using Builder = std::function<void()>;
    void Register(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }
    bool Has(const std::string& name) const { return builders_.count(name) != 0; }
    // Loads at the end of the current frame.
    void Load(std::string name) { pending_ = std::move(name); }
    const std::string& activeName() const { return active_; }
    bool loadPending() const { return !pending_.empty(); }
    int loadCount() const { return loads_; }

private:
    friend class Engine;
    std::map<std::string, Builder> builders_;
    std::string active_;
    std::string pending_;
    int loads_ = 0;
};

class Engine {
public:
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& Get();
    static bool Exists();

    World& world() { return *world_; }
    Scheduler& scheduler() { return *scheduler_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    SceneManager& scenes() { return scenes_; }

    template <typename T>
    T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        systems_.push_back(std::move(system));
        return raw;
    }
    template <typename T>
    T* GetSystem() const {
        for (const auto& s : systems_) {
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        }
        return nullptr;
    }

    // One frame of `deltaSeconds` of game time.
    void Step(float deltaSeconds);
    // One frame of 1 / target frame rate seconds (headless and tests).
    void StepFixed() { Step(time_.FixedDelta()); }
    void RunFrames(int frames);
    // Steps fixed frames until at least `seconds` of game time have passed.
    void RunSeconds(double seconds);
    // Builds the scene now (start-up), destroying the old one first.
    void LoadSceneNow(const std::string& name);

    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void NotifyApplicationPause(bool paused);
    void NotifyApplicationQuit();

private:
    void ForEachSystem(const std::function<void(EngineSystem&)>& fn);

    Time time_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<World> world_;
    SceneManager scenes_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    bool quitRequested_ = false;
    bool quitNotified_ = false;
};

}  // namespace engine
