/*
 * Checks in which frame a waiting coroutine resumes and what ends it early. The routines write a
 * tag, often with the current frame number, into a log held by their component, so comparing lists
 * of strings shows both order and timing. Each test builds its own Runner, creates the component
 * in that runner's scene, starts a routine on it, and then drives the frames by hand with Step or
 * Advance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Routines : public Component {
  public:
    std::vector<std::string> log;

    // Logs before its first wait, so the log tells whether StartCoroutine runs the first segment
    // itself or leaves it to a later frame.
    Coroutine WaitOneSecond() {
        log.push_back("begin@" + std::to_string(Time::frameCount()));
        co_await WaitForSeconds{1.0f};
        log.push_back("after1s@" + std::to_string(Time::frameCount()));
    }
    Coroutine EndOfFrame() {
        co_await WaitForEndOfFrame{};
        log.push_back("eof@" + std::to_string(Time::frameCount()));
        co_await WaitForEndOfFrame{};
        log.push_back("eof@" + std::to_string(Time::frameCount()));
    }
    Coroutine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await WaitForNextFrame{};
            log.push_back("frame@" + std::to_string(Time::frameCount()));
        }
    }
    // Takes a pointer because the id exists only once StartCoroutine has returned; the first wait
    // puts off reading it until the caller has stored it.
    Coroutine StopsItself(CoroutineId* id) {
        co_await WaitForNextFrame{};
        // Stopping does not cut off the segment that is running: the next line still logs, and the
        // routine ends at its next wait.
        StopCoroutine(*id);
        log.push_back("stopping");
        co_await WaitForNextFrame{};
        log.push_back("never");
    }
    Coroutine Throws() {
        // The wait moves the throw out of StartCoroutine and into a later Step.
        co_await WaitForNextFrame{};
        throw std::runtime_error("boom");
    }
};

Routines& Make(Runner& runner) {
    return runner.GetScene().CreateRoot("R").AddComponent<Routines>();
}

}  // namespace

TEST(Coroutine, WaitForSecondsResumesInTheFrameTheTimeIsReached) {
    Runner runner;
    auto& r = Make(runner);
    r.StartCoroutine(r.WaitOneSecond());
    ASSERT_EQ(r.log, std::vector<std::string>{"begin@0"}) << "the first segment runs at once";
    runner.Advance(2.0f, kFrame);
    ASSERT_EQ(r.log.size(), 2u);
    // 1 s at 60 frames per second: frame 60, or 61 when float sums fall just short.
    const int frame = std::stoi(r.log[1].substr(r.log[1].find('@') + 1));
    EXPECT_GE(frame, 60);
    EXPECT_LE(frame, 61);
}

TEST(Coroutine, WaitForEndOfFrameResumesAfterTheDrawOfTheSameFrame) {
    Runner runner;
    auto& r = Make(runner);
    bool drawn = false;
    runner.SetDrawHook([&] {
        drawn = true;
        r.log.push_back("draw@" + std::to_string(Time::frameCount()));
    });
    runner.Step(kFrame);  // frame 1
    r.StartCoroutine(r.EndOfFrame());
    runner.Step(kFrame);  // frame 2
    runner.Step(kFrame);  // frame 3
    EXPECT_TRUE(drawn);
    // In frame 2 the draw logs before the routine does. The second wait begins at the end of frame
    // 2 and holds until the end of frame 3 instead of finishing at once.
    EXPECT_EQ(r.log, (std::vector<std::string>{"draw@1", "draw@2", "eof@2", "draw@3", "eof@3"}));
}

TEST(Coroutine, WaitForNextFrameResumesOncePerFrame) {
    Runner runner;
    auto& r = Make(runner);
    r.StartCoroutine(r.Frames(3));
    for (int i = 0; i < 5; ++i) runner.Step(kFrame);
    EXPECT_EQ(r.log, (std::vector<std::string>{"frame@1", "frame@2", "frame@3"}));
}

TEST(Coroutine, StopsWhenItsComponentIsDisabled) {
    Runner runner;
    auto& r = Make(runner);
    r.StartCoroutine(r.Frames(10));
    runner.Step(kFrame);
    // Disabling ends the routine for good. Enabling the component again does not revive it, so the
    // log stays at frame 1 although about 0.2 * 60 = 12 more frames run.
    r.SetEnabled(false);
    r.SetEnabled(true);
    runner.Advance(0.2f, kFrame);
    EXPECT_EQ(r.log, std::vector<std::string>{"frame@1"});
}

TEST(Coroutine, StopsWhenItsObjectIsDeactivatedOrDestroyed) {
    Runner runner;
    auto& r = Make(runner);
    r.StartCoroutine(r.WaitOneSecond());
    r.GetSceneObject().SetActive(false);
    r.GetSceneObject().SetActive(true);
    runner.Advance(2.0f, kFrame);
    EXPECT_EQ(r.log.size(), 1u);

    // The object is active again, so a new routine can start. Destroy is only a request, and the
    // object goes during the frames that follow.
    r.StartCoroutine(r.Frames(100));
    Destroy(&r.GetSceneObject());
    runner.Advance(0.5f, kFrame);  // must not touch the freed component
}

TEST(Coroutine, CanStopItselfWhileRunning) {
    Runner runner;
    auto& r = Make(runner);
    CoroutineId id = 0;
    id = r.StartCoroutine(r.StopsItself(&id));
    runner.Advance(0.2f, kFrame);
    EXPECT_EQ(r.log, std::vector<std::string>{"stopping"});
}

TEST(Coroutine, StopCoroutineByIdLeavesOthersRunning) {
    Runner runner;
    auto& r = Make(runner);
    const CoroutineId a = r.StartCoroutine(r.Frames(2));
    r.StartCoroutine(r.EndOfFrame());
    // Stopped before any frame has run, so this routine logs nothing while the other still reaches
    // the end of frame 1.
    r.StopCoroutine(a);
    runner.Step(kFrame);
    EXPECT_EQ(r.log, std::vector<std::string>{"eof@1"});
}

TEST(Coroutine, RefusedOnAnInactiveComponent) {
    Runner runner;
    LogCapture capture;
    auto& r = Make(runner);
    r.GetSceneObject().SetActive(false);
    // A refused start returns id 0 and writes one log line.
    EXPECT_EQ(r.StartCoroutine(r.Frames(1)), 0u);
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST(Coroutine, AnExceptionInsideARoutineReachesTheRunner) {
    Runner runner;
    LogCapture capture;
    auto& r = Make(runner);
    r.StartCoroutine(r.Throws());
    EXPECT_THROW(runner.Step(kFrame), std::runtime_error);
    // The routine that threw is not resumed, so the next frame passes without a second exception.
    EXPECT_NO_THROW(runner.Step(kFrame));
}
