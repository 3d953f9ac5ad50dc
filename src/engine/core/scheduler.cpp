#include "engine/core/scheduler.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace engine {
namespace {
// Game time is summed from float steps; a wait is due within this margin of its end.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Scheduler::~Scheduler() {
    for (auto& r : records_) {
        if (r->root) r->root.destroy();
        *r->alive = false;
    }
}

CoroutineHandle Scheduler::Start(Component* owner, Task task) {
    if (!task.valid()) return {};
    auto record = std::make_unique<CoroutineRecord>();
    record->owner = owner;
    record->root = task.Release();
    record->root.promise().record = record.get();
    CoroutineRecord* raw = record.get();
    CoroutineHandle handle(raw->alive);
    records_.push_back(std::move(record));
    raw->leaf = raw->root;
    Resume(*raw);
    if (raw->finished) Collect();
    return handle;
}

void Scheduler::Suspend(Task::Handle h, WaitKind kind, double until, std::function<bool()> condition) {
    CoroutineRecord* r = h.promise().record;
    if (!r) return;
    r->leaf = h;
    r->wait = kind;
    r->until = until;
    r->condition = std::move(condition);
    const Time& t = Engine::Get().time();
    r->frame = t.frameCount;
}

void Scheduler::Resume(CoroutineRecord& record) {
    record.wait = WaitKind::None;
    // A part that starts an awaited task, or a task that ends, names who runs next; running
    // them here one after another keeps the stack flat.
    record.next = record.leaf;
    while (record.root && record.next) std::exchange(record.next, {}).resume();
}

void Scheduler::Collect() {
    for (auto& r : records_) {
        if (r->finished && r->root) {
            r->root.destroy();
            r->root = {};
            *r->alive = false;
        }
    }
    if (phaseDepth_ > 0) return;  // records are erased only between phases
    records_.erase(std::remove_if(records_.begin(), records_.end(), [](const auto& r) { return !r->root; }),
                   records_.end());
}

void Scheduler::Invoke(Component* owner, std::string name, double seconds) {
    const Time& t = Engine::Get().time();
    invokes_.push_back({owner, std::move(name), t.time + seconds, invokeOrder_++, t.frameCount});
}

void Scheduler::StopAll(Component* owner) {
    for (auto& r : records_) {
        if (r->owner == owner && r->root) {
            r->root.destroy();
            r->root = {};
            *r->alive = false;
        }
    }
    Collect();
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [owner](const auto& c) { return c.owner == owner; }),
                   invokes_.end());
}

void Scheduler::RunSequencePhase() {
    const Time& t = Engine::Get().time();
    ++phaseDepth_;
    // Which sequences are due is decided before any of them runs, so a sequence that waits
    // again during this phase waits for a later frame.
    std::vector<CoroutineRecord*> due;
    for (auto& r : records_) {
        if (!r->root || r->finished || r->frame >= t.frameCount) continue;
        switch (r->wait) {
            case WaitKind::NextFrame: due.push_back(r.get()); break;
            case WaitKind::Seconds:
                if (t.time + kTimeEpsilon >= r->until) due.push_back(r.get());
                break;
            case WaitKind::Condition: due.push_back(r.get()); break;
            default: break;
        }
    }
    for (CoroutineRecord* r : due) {
        if (!r->root || r->finished) continue;  // stopped by an earlier one
        if (r->wait == WaitKind::Condition && !r->condition()) continue;
        Resume(*r);
    }
    --phaseDepth_;
    Collect();

    // Delayed calls that are due, earliest first, then in the order they were asked for.
    std::vector<DelayedCall> ready;
    for (const auto& c : invokes_) {
        if (c.frame < t.frameCount && t.time + kTimeEpsilon >= c.due) ready.push_back(c);
    }
    if (ready.empty()) return;
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                  [&](const DelayedCall& c) {
                                      return c.frame < t.frameCount && t.time + kTimeEpsilon >= c.due;
                                  }),
                   invokes_.end());
    std::sort(ready.begin(), ready.end(), [](const DelayedCall& a, const DelayedCall& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (const auto& c : ready) {
        // Destruction is deferred to the end of the frame, so the owner is still in memory.
        if (c.owner->destroyed()) continue;
        if (!c.owner->CallOperation(c.name)) {
            Log::Warning(Log::Format("delayed call to unknown operation \"", c.name, "\""));
        }
    }
}

void Scheduler::RunEndOfFramePhase() {
    ++phaseDepth_;
    std::vector<CoroutineRecord*> due;
    for (auto& r : records_) {
        if (r->root && !r->finished && r->wait == WaitKind::EndOfFrame) due.push_back(r.get());
    }
    for (CoroutineRecord* r : due) {
        if (!r->root || r->finished) continue;
        Resume(*r);
    }
    --phaseDepth_;
    Collect();
}

size_t Scheduler::runningCount() const {
    return static_cast<size_t>(std::count_if(records_.begin(), records_.end(), [](const auto& r) { return r->root && !r->finished; }));
}

}  // namespace engine
