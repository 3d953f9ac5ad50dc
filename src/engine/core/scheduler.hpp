#pragma once
// Runs the started timed sequences and the delayed calls by name, phase by phase of a frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/coroutine.hpp"

namespace engine {

class Component;

struct CoroutineRecord {
    Component* owner = nullptr;
    Task::Handle root;
    CoroutineHandleOf<> leaf;  // the innermost suspended part: what a due wait resumes
    CoroutineHandleOf<> next;  // set while running: the part that takes control once this one suspends
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    uint64_t frame = 0;
    std::function<bool()> condition;
    bool finished = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // Starts the sequence at once; it runs until its first wait before this returns.
    CoroutineHandle Start(Component* owner, Task task);
    // Runs owner's operation `name` once after `seconds` of game time.
    void Invoke(Component* owner, std::string name, double seconds);
    // Drops every sequence and delayed call of the owner (its frames are destroyed).
    void StopAll(Component* owner);

    // Frame phases.
    void RunSequencePhase();   // after updates: frame, seconds and condition waits; due calls
    void RunEndOfFramePhase(); // after drawing

    // Called by the awaiters of the running sequence.
    void Suspend(Task::Handle h, WaitKind kind, double until, std::function<bool()> condition);

    size_t runningCount() const;
    size_t pendingInvokeCount() const { return invokes_.size(); }

private:
    struct DelayedCall {
        Component* owner;
        std::string name;
        double due;
        uint64_t order;
        uint64_t frame;
    };
    void Resume(CoroutineRecord& record);
    void Collect();

    std::vector<std::unique_ptr<CoroutineRecord>> records_;
    std::vector<DelayedCall> invokes_;
    uint64_t invokeOrder_ = 0;
    int phaseDepth_ = 0;
};

}  // namespace engine
