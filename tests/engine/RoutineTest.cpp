/*
 * Checks coroutine sequences, delayed calls, work posted from other threads and the frame clock by
 * driving a Runtime by hand, with no real waiting. Host supplies small routines that append to
 * steps, so the order of the entries shows when each part ran. A test starts a routine, advances
 * time with Step or RunFor, and compares the steps. The clock and its scale are static members of
 * Time, so a test that sets the scale to zero sets it back before it goes on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace {

class Host : public Behaviour {
public:
    std::vector<std::string> steps;
    int* alive = nullptr;

    // The label is taken by value because a coroutine keeps its parameters in its own frame; a
    // reference to the caller's temporary would dangle after the first wait.
    Routine Waits(double seconds, std::string label) {
        steps.push_back(label + ":begin");
        co_await WaitForSeconds(seconds);
        // Writes the scaled time in whole hundredths, so small sums of frame times don't matter:
        // resuming at 1.0 s gives "after@100".
        steps.push_back(label + ":after@" + std::to_string(static_cast<int>(std::lround(Time::time * 100))));
    }
    Routine Realtime(double seconds) {
        co_await WaitForSecondsRealtime(seconds);
        steps.push_back("real");
    }
    Routine Inner() {
        steps.push_back("inner:begin");
        co_await WaitForSeconds(0.5);
        steps.push_back("inner:end");
    }
    Routine Outer() {
        steps.push_back("outer:begin");
        co_await Inner();
        steps.push_back("outer:end");
    }
    Routine Frames() {
        co_await NextFrame();
        steps.push_back("next@" + std::to_string(Time::frameCount));
        co_await EndOfFrame();
        steps.push_back("eof@" + std::to_string(Time::frameCount));
    }
    Routine ThrowsInner() {
        co_await WaitForSeconds(0.1);
        throw std::runtime_error("boom");
    }
    Routine CatchesNothing() {
        // With no try block here, the exception passes through the co_await into this routine and
        // ends it before the next line.
        co_await ThrowsInner();
        steps.push_back("never");
    }
    Routine TouchesOwnerLater() {
        co_await WaitForSeconds(1);
        // Writes to a member of the host, so resuming after the host is freed would touch dead
        // memory.
        steps.push_back("touched");  // must never run once the owner is gone
    }
};

class Routines : public ::testing::Test {
protected:
    // Declared before host so that the runtime exists when the object is created.
    Runtime rt;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};

TEST_F(Routines, StartRunsToTheFirstWaitAtOnceAndScaledWaitsResumeWhenTheirTimeHasPassed) {
    host->StartCoroutine(host->Waits(1.0, "a"));
    EXPECT_EQ(host->steps, (std::vector<std::string>{"a:begin"}));
    // The runs stop on either side of the wait: 0.9 s is too early for the 1.0 s wait, and 0.9 +
    // 0.2 = 1.1 s is past it.
    rt.RunFor(0.9, 100);
    EXPECT_EQ(host->steps.size(), 1u);
    rt.RunFor(0.2, 100);
    ASSERT_EQ(host->steps.size(), 2u);
    EXPECT_EQ(host->steps[1], "a:after@100");
}

TEST_F(Routines, TimeScaleZeroHoldsScaledWaitsButNotRealtimeOnes) {
    host->StartCoroutine(host->Waits(0.5, "s"));
    host->StartCoroutine(host->Realtime(0.5));
    Time::timeScale = 0;
    rt.RunFor(2.0, 60);
    // Both waits were 0.5 s and 2 s went by, yet only the real-time one ended; the scaled one
    // still has its whole wait ahead and ends in the 0.6 s run below.
    EXPECT_EQ(host->steps, (std::vector<std::string>{"s:begin", "real"}));
    Time::timeScale = 1;
    rt.RunFor(0.6, 60);
    EXPECT_EQ(host->steps.size(), 3u);
}

TEST_F(Routines, WaitOfZeroMeansTheNextFrameAndEndOfFrameResumesInTheSameFrame) {
    host->StartCoroutine(host->Waits(0, "z"));
    rt.Step(0.01);
    EXPECT_EQ(host->steps.size(), 2u);
    host->steps.clear();
    host->StartCoroutine(host->Frames());
    // Read before the step, so both entries must carry the next frame's number: the end-of-frame
    // wait may not slip into a second frame.
    int64_t started = Time::frameCount;
    rt.Step(0.01);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"next@" + std::to_string(started + 1),
                                                     "eof@" + std::to_string(started + 1)}));
}

TEST_F(Routines, AwaitingAnotherRoutineRunsItThenGoesOn) {
    host->StartCoroutine(host->Outer());
    // The inner routine has begun too, with no frame run yet: starting goes through nested awaits
    // down to the first real wait.
    EXPECT_EQ(host->steps, (std::vector<std::string>{"outer:begin", "inner:begin"}));
    rt.RunFor(0.6, 100);
    EXPECT_EQ(host->steps,
              (std::vector<std::string>{"outer:begin", "inner:begin", "inner:end", "outer:end"}));
}

TEST_F(Routines, AnErrorInANestedRoutineEndsTheWholeSequenceWithOneLogLine) {
    LogCapture log;
    host->StartCoroutine(host->CatchesNothing());
    rt.RunFor(0.5, 60);
    EXPECT_TRUE(host->steps.empty());
    // Neither the thrower nor the routine awaiting it may stay behind in the scheduler.
    EXPECT_EQ(rt.scheduler().RunningCount(), 0u);
    int errors = 0;
    for (auto& l : log.Lines())
        errors += l.level == LogLevel::Error;
    EXPECT_EQ(errors, 1);
}

TEST_F(Routines, HidingTheHostEndsItsSequencesForGoodButDisablingItDoesNot) {
    host->StartCoroutine(host->Waits(0.5, "kept"));
    // Only the component is disabled and its object stays active, so the wait still ends and adds
    // the second step.
    host->SetEnabled(false);
    rt.RunFor(0.6, 60);
    EXPECT_EQ(host->steps.size(), 2u);

    host->SetEnabled(true);
    host->StartCoroutine(host->Waits(0.5, "ended"));
    // Hidden and shown again before any frame runs. The sequence must end at the moment of hiding,
    // or it would resume in the run below.
    host->gameObject()->SetActive(false);
    host->gameObject()->SetActive(true);
    rt.RunFor(1.0, 60);
    EXPECT_EQ(host->steps.back(), "ended:begin");
}

TEST_F(Routines, ADestroyedOwnersSequenceIsNeverResumed) {
    host->StartCoroutine(host->TouchesOwnerLater());
    Destroy(host->gameObject());
    rt.RunFor(2.0, 60);  // under AddressSanitizer a resume would be a use-after-free
    EXPECT_EQ(rt.scheduler().RunningCount(), 0u);
}

TEST_F(Routines, SequencesStartedOutsideAFrameAmongEndedOnesAllRunAndStopByTheirHandles) {
    // Ended sequences are dropped from the list in batches, not on every start: whatever sits in the list,
    // a handle still stops its own sequence and every waiting one resumes once.
    std::vector<Coroutine> handles;
    for (int i = 0; i < 300; ++i) {
        host->StartCoroutine(
            host->Waits(0.0, "now" + std::to_string(i)));  // no wait: waits for the next frame
        handles.push_back(host->StartCoroutine(host->Waits(0.2, "w" + std::to_string(i))));
        // Stops i = 0, 3, ... 297, which is 100 of the 300 timed waits; 200 timed and 300
        // next-frame ones remain, hence the 500 below.
        if (i % 3 == 0) host->StopCoroutine(handles.back());
    }
    EXPECT_EQ(rt.scheduler().RunningCount(), 500u);  // 300 next-frame waits, 200 timed ones
    rt.RunFor(0.3, 60);
    EXPECT_EQ(rt.scheduler().RunningCount(), 0u);
    // w1 was kept and must resume exactly once; w0 was stopped, as 0 % 3 == 0, and must not resume
    // at all.
    EXPECT_EQ(std::count(host->steps.begin(), host->steps.end(), "w1:after@20"), 1);
    EXPECT_EQ(std::count(host->steps.begin(), host->steps.end(), "w0:after@20"), 0);
}

TEST_F(Routines, AHiddenHostCannotStartASequence) {
    host->gameObject()->SetActive(false);
    EXPECT_FALSE(host->StartCoroutine(host->Waits(0.1, "x")));
    // Not even "x:begin" is there: calling the routine only creates it, and its body runs when
    // StartCoroutine accepts it.
    EXPECT_TRUE(host->steps.empty());
}

TEST_F(Routines, StopCoroutineAndStopAllCoroutines) {
    Coroutine a = host->StartCoroutine(host->Waits(0.2, "a"));
    host->StartCoroutine(host->Waits(0.2, "b"));
    host->StopCoroutine(a);
    rt.RunFor(0.3, 60);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"a:begin", "b:begin", "b:after@20"}));
    host->StartCoroutine(host->Waits(0.2, "c"));
    host->StopAllCoroutines();
    rt.RunFor(0.3, 60);
    EXPECT_EQ(host->steps.back(), "c:begin");
}

TEST_F(Routines, InvokeRunsInScaledTimeAndCanBeCancelled) {
    int calls = 0;
    // Named so that IsInvoking can ask for this call alone; the later ones go without a name.
    host->Invoke([&] { ++calls; }, 1.0f, "tick");
    EXPECT_TRUE(host->IsInvoking("tick"));
    Time::timeScale = 0;
    rt.RunFor(2.0, 60);
    EXPECT_EQ(calls, 0);
    Time::timeScale = 1;
    rt.RunFor(1.05, 60);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(host->IsInvoking());
    host->Invoke([&] { ++calls; }, 0.5f);
    host->CancelInvoke();
    rt.RunFor(1.0, 60);
    EXPECT_EQ(calls, 1);
    host->Invoke([&] { ++calls; }, 0.5f);
    // Destroying the object drops its pending call as CancelInvoke did, so the count stays at 1.
    Destroy(host->gameObject());
    rt.RunFor(1.0, 60);
    EXPECT_EQ(calls, 1);
}

TEST_F(Routines, WorkPostedFromAnotherThreadRunsAtTheStartOfTheNextFrame) {
    std::vector<int> order;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            MainThreadQueue::Post([&order, i] { order.push_back(i); });
    });
    // After the join all three posts have been made, so an empty order proves that posting runs
    // nothing on its own. The join also orders the worker's writes before the checks here.
    worker.join();
    EXPECT_TRUE(order.empty());
    rt.Step(0.01);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST(Frame, FixedStepsFollowScaledTimeAndTheFrameTimeIsCapped) {
    Runtime rt;
    struct Counter : Behaviour {
        int fixed = 0;
        float fixedDelta = 0;
        void FixedUpdate() override {
            ++fixed;
            fixedDelta = Time::deltaTime;
        }
    };
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    rt.Step(0.0);  // Start
    rt.RunFor(1.0, 60);
    // One second in fixed steps of 0.02 s makes 50; one more or less is allowed for rounding at
    // the ends.
    EXPECT_NEAR(c->fixed, 50, 1);
    EXPECT_FLOAT_EQ(c->fixedDelta, 0.02f);
    Time::timeScale = 0;
    int before = c->fixed;
    rt.RunFor(1.0, 60);
    EXPECT_EQ(c->fixed, before);
    Time::timeScale = 1;
    double t = Time::time;
    const double real = Time::unscaledTime;
    // A single five-second frame moves scaled time by maximumDeltaTime only, while unscaled time
    // moves by the full five seconds.
    rt.Step(5.0);
    EXPECT_NEAR(Time::time - t, Time::maximumDeltaTime, 1e-6);
    EXPECT_NEAR(Time::unscaledTime - real, 5.0, 1e-9) << "real time is never capped";
}

TEST_F(Routines, ARealTimeWaitEndsAfterSlowFramesAsLongAsItself) {
    host->StartCoroutine(host->Realtime(1.5));
    // After one second the 1.5 s wait is still open, and after two it is over. Counting the capped
    // frame time instead could make it last longer than asked.
    rt.Step(1.0);
    EXPECT_TRUE(host->steps.empty());
    rt.Step(1.0);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"real"}));
}

TEST(Frame, RunningForMoreFramesThanACounterHoldsRunsUntilTheGameQuits) {
    struct Quitter : Behaviour {
        Runtime* runtime = nullptr;
        int frames = 0;
        void Update() override {
            // Asks to quit in its 30th Update, the only way out of a run this long; the exact
            // count below shows that the run ended with that frame.
            if (++frames == 30) runtime->RequestQuit();
        }
    };
    // At 60 frames a second the first length overflows even a double to infinity, and the second
    // makes 1e12 frames, where an int ends near 2.1e9. A count that wrapped could end the run
    // early or at once.
    for (double seconds : {1e308, 1e12 / 60}) {  // beyond 64-bit frame counts, and beyond int ones
        Runtime rt;
        auto* q = GameObject::Create("q")->AddComponent<Quitter>();
        q->runtime = &rt;
        rt.RunFor(seconds, 60);
        EXPECT_EQ(q->frames, 30) << seconds;
    }
}

}  // namespace
