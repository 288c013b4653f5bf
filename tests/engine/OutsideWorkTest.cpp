/*
 * Checks when answers from work outside the game, such as a fetch, reach it. Start is given a
 * limit in seconds, a function that does the work and one that applies its answer; answers come in
 * on other threads but are applied during a runtime step. The tests cover a step that waits for
 * answers, one that gives up at the limit, one that never waits, and a replay where answers are
 * handed in by ticket.
 */
#include "engine/core/OutsideWork.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

using namespace std::chrono_literals;

class OutsideWorkTest : public ::testing::Test {
protected:
    ~OutsideWorkTest() override {
        // Answers still on their way land before the runtime goes, and find no work of it.
        for (std::thread& t : answering_)
            t.join();
    }
    // Work that answers from a thread of its own after a while, as a fetch does.
    OutsideWork::Run AnswerAfter(std::chrono::milliseconds delay, std::string answer) {
        // Only starts a thread and returns; the thread holds copies of what it needs, and the
        // fixture keeps it to be joined.
        return [this, delay, answer](OutsideWork::Answer give) {
            answering_.emplace_back([delay, answer, give] {
                std::this_thread::sleep_for(delay);
                give(answer);
            });
        };
    }
    Runtime rt;
    std::vector<std::string> applied;
    OutsideWork::Apply Keep() {
        return [this](const std::string& a) { applied.push_back(a); };
    }

private:
    std::vector<std::thread> answering_;
};

TEST_F(OutsideWorkTest, ASteppedRunHoldsItsNextFrameForEveryAnswerAndAppliesThemInTheOrderBegun) {
    OutsideWork::Start("slow", 5.0, AnswerAfter(150ms, "first"), Keep());
    OutsideWork::Start("quick", 5.0, AnswerAfter(0ms, "second"), Keep());
    // "second" is ready almost at once but waits behind "first", so the step lasts about 150 ms.
    rt.Step(1.0 / 60.0);
    EXPECT_EQ(applied, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(OutsideWork::InFlight(), 0u);
}

TEST_F(OutsideWorkTest, WorkPastItsLimitIsLetGoWithOneLineAndLandsWhenItComes) {
    LogCapture log;
    // The limit of 50 ms runs out well before the answer at 150 ms.
    OutsideWork::Start("the remote values", 0.05, AnswerAfter(150ms, "late"), Keep());
    rt.Step(1.0 / 60.0);
    EXPECT_TRUE(applied.empty());
    int said = 0;
    for (const auto& line : log.Lines())
        said += line.text.find("can't be repeated exactly") != std::string::npos;
    EXPECT_EQ(said, 1);
    // Long enough for the late answer to arrive; it is then applied by the next step, not dropped.
    std::this_thread::sleep_for(200ms);
    rt.Step(1.0 / 60.0);
    EXPECT_EQ(applied, (std::vector<std::string>{"late"}));
}

TEST_F(OutsideWorkTest, AtTheWallClocksPaceNothingIsHeldAndCancelledWorkIsNeverApplied) {
    OutsideWork::SetHolding(false);
    OutsideWork::Start("slow", 5.0, AnswerAfter(100ms, "later"), Keep());
    const auto cancelled = OutsideWork::Start("gone", 5.0, AnswerAfter(0ms, "never"), Keep());
    OutsideWork::Cancel(cancelled);
    const auto before = std::chrono::steady_clock::now();
    rt.Step(1.0 / 60.0);
    // The slow answer takes 100 ms, so a step that waited for it could not finish within 90.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 90ms);
    EXPECT_TRUE(applied.empty());
    std::this_thread::sleep_for(200ms);
    rt.Step(1.0 / 60.0);
    EXPECT_EQ(applied, (std::vector<std::string>{"later"}));
}

TEST_F(OutsideWorkTest, AReplayDoesNoWorkAndAppliesTheAnswersItGivesOnTheFrameItGivesThem) {
    std::vector<std::pair<OutsideWork::Ticket, std::string>> seen;
    OutsideWork::SetObserver(
        [&](OutsideWork::Ticket t, const std::string&, const std::string& a) { seen.emplace_back(t, a); });
    OutsideWork::SetReplaying(true);
    bool ran = false;
    const auto ticket = OutsideWork::Start(
        "fetch", 5.0, [&](OutsideWork::Answer) { ran = true; }, Keep());
    rt.Step(1.0 / 60.0);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(applied.empty()) << "a replay holds for nothing: the answer waits for its frame";
    // The ticket from Start ties the recorded answer to its Apply, though the work itself never
    // ran.
    OutsideWork::Give(ticket, "recorded");
    rt.Step(1.0 / 60.0);
    EXPECT_EQ(applied, (std::vector<std::string>{"recorded"}));
    // The observer hears of a given answer too, under the same ticket.
    EXPECT_EQ(seen, (std::vector<std::pair<OutsideWork::Ticket, std::string>>{{ticket, "recorded"}}));
}

}  // namespace
