#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"

using namespace engine;

namespace {

// Records, by frame number, when each step of its sequences ran.
class Recorder : public Component {
public:
    std::vector<std::string> log;
    void Note(const std::string& what) {
        log.push_back(what + "@" + std::to_string(Engine::Get().time().frameCount));
    }
};

class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override { engine.time().targetFrameRate = 30; }
    Recorder* MakeRecorder() { return GameObject::Create("r")->AddComponent<Recorder>(); }
    Engine engine;
};

Task WaitSteps(Recorder* r) {
    r->Note("start");
    co_await NextFrame();
    r->Note("next");
    co_await EndOfFrame();
    r->Note("eof");
    co_await Seconds(0.1);
    r->Note("0.1s");
}

TEST_F(SequenceTest, WaitsResumeOnTheExpectedFrames) {
    Recorder* r = MakeRecorder();
    engine.StepFixed();  // frame 1
    r->StartCoroutine(WaitSteps(r));
    engine.RunFrames(8);
    // Started between frames 1 and 2: runs to its first wait at once; the next frame is 2;
    // end of that frame is still 2; 0.1 s at 30 fps is three frames later.
    EXPECT_EQ(r->log, (std::vector<std::string>{"start@1", "next@2", "eof@2", "0.1s@5"}));
}

Task Child(Recorder* r) {
    r->Note("child");
    co_await Seconds(1.0 / 30.0);
    r->Note("child done");
}

Task Parent(Recorder* r) {
    co_await Child(r);
    r->Note("parent after child");
    bool flag = false;
    r->Invoke("Nothing", 0);  // harmless: unknown operations only log
    co_await Until([&] { return flag || Engine::Get().time().frameCount >= 6; });
    r->Note("condition");
}

TEST_F(SequenceTest, AwaitingAnotherSequenceRunsItInside) {
    Recorder* r = MakeRecorder();
    r->StartCoroutine(Parent(r));
    engine.RunFrames(10);
    EXPECT_EQ(r->log, (std::vector<std::string>{"child@0", "child done@1", "parent after child@1", "condition@6"}));
}

// Awaits `depth` tasks inside each other; the innermost waits a frame when told to.
Task Nested(Recorder* r, int depth, bool innermostWaits) {
    if (depth == 0) {
        if (innermostWaits) co_await NextFrame();
        r->Note("innermost");
        co_return;
    }
    co_await Nested(r, depth - 1, innermostWaits);
    if (depth == 1) r->Note("back out");
}

TEST_F(SequenceTest, TasksInsideTasksHandBackWithoutGrowingTheStack) {
    // Deep enough that a stack frame per level on a resume would overflow the stack.
    constexpr int kDepth = 200000;
    for (const bool waits : {false, true}) {
        Recorder* r = MakeRecorder();
        r->StartCoroutine(Nested(r, kDepth, waits));
        engine.RunFrames(2);
        const std::string frame = std::to_string(engine.time().frameCount - (waits ? 1 : 2));
        EXPECT_EQ(r->log, (std::vector<std::string>{"innermost@" + frame, "back out@" + frame})) << waits;
        EXPECT_EQ(engine.scheduler().runningCount(), 0u);
    }
}

Task Forever(Recorder* r, int* ticks) {
    for (;;) {
        ++*ticks;
        co_await NextFrame();
    }
    r->Note("never");
}

TEST_F(SequenceTest, ASequenceDiesWithItsOwner) {
    Recorder* r = MakeRecorder();
    int ticks = 0;
    CoroutineHandle h = r->StartCoroutine(Forever(r, &ticks));
    engine.RunFrames(3);
    EXPECT_TRUE(h.IsRunning());
    GameObject::Destroy(&r->gameObject());
    engine.RunFrames(3);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(ticks, 5);  // it still ran in the frame whose end destroyed the owner
}

class Delayed : public Component {
public:
    std::vector<std::string> calls;
    Delayed() {
        Expose("A", std::function<void()>([this] { calls.push_back("A"); }));
        Expose("B", std::function<void()>([this] { calls.push_back("B"); }));
        Expose("C", std::function<void()>([this] { calls.push_back("C"); }));
    }
};

TEST_F(SequenceTest, DelayedCallsRunOnceInDueThenRequestOrder) {
    auto* d = GameObject::Create("d")->AddComponent<Delayed>();
    d->Invoke("B", 0.2);
    d->Invoke("A", 0.1);
    d->Invoke("C", 0.2);
    d->Invoke("A", 0.2);
    engine.RunFrames(3);
    EXPECT_EQ(d->calls, (std::vector<std::string>{"A"}));
    engine.RunFrames(10);
    EXPECT_EQ(d->calls, (std::vector<std::string>{"A", "B", "C", "A"}));
}

TEST_F(SequenceTest, DelayedCallsOfADestroyedComponentAreDropped) {
    auto* d = GameObject::Create("d")->AddComponent<Delayed>();
    d->Invoke("A", 0.1);
    GameObject::Destroy(&d->gameObject());
    engine.RunFrames(10);  // must not touch the freed component
    SUCCEED();
}

}  // namespace
