/*
 * Checks the answers ScenarioCheck gives for log and event conditions. Each test puts something
 * into the captured log or the analytics service, evaluates a condition against it, and compares
 * both the verdict and the text describing what was seen.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ScenarioCheck.h"
#include "app/ScenarioWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/Services.h"

namespace {

// The conditions that read the game's log and its analytics, which the shipped flows do not reach yet.
class ScenarioCheckTest : public ::testing::Test {
protected:
    ScenarioCheck Evaluate(ScenarioCondition c) { return ScenarioCheck::Evaluate(c, rt, world, log); }

    Runtime rt;
    // Takes the runtime by reference, so rt must be declared before it and outlive it.
    ScenarioWorld world{rt};
    LogCapture log;
};

TEST_F(ScenarioCheckTest, ALogConditionHoldsForAnyLineContainingTheText) {
    ScenarioCondition c;
    c.kind = ScenarioCondition::Kind::Log;
    c.value = "interstitial closed";
    EXPECT_FALSE(Evaluate(c).held);
    Log::Info("ADSMANAGER", "ADSMANAGER: interstitial closed at location 9");
    // The match is on part of the message, while the text seen is the full line with its tag in
    // brackets in front.
    const ScenarioCheck check = Evaluate(c);
    EXPECT_TRUE(check.held);
    EXPECT_EQ(check.seen, "[ADSMANAGER] ADSMANAGER: interstitial closed at location 9");
}

TEST_F(ScenarioCheckTest, AnEventConditionMatchesTheNameAndTheParameterWhenGiven) {
    Services::Analytics().LogEvent("LevelProgression",
                                   {{"status", std::string("LevelStarted")}, {"level", int64_t{3}}});
    ScenarioCondition c;
    c.kind = ScenarioCondition::Kind::Event;
    c.name = "LevelProgression";
    EXPECT_TRUE(Evaluate(c).held);
    // The event holds the number 3 and the condition the text "3"; they must still match.
    c.parameter = "level";
    c.value = "3";
    EXPECT_TRUE(Evaluate(c).held);
    c.parameter = "status";
    c.value = "LevelCompleted";
    // The name matches but the status does not, so the check fails and the text lists the last
    // event's parameters to show why.
    const ScenarioCheck check = Evaluate(c);
    EXPECT_FALSE(check.held);
    EXPECT_EQ(check.seen, "1 LevelProgression events, the last with status = LevelStarted, level = 3");
    c.name = "Checkpoint_Collected";
    EXPECT_EQ(Evaluate(c).seen, "no Checkpoint_Collected event was logged");
}

}  // namespace
