/*
 * Evaluates single scenario conditions against a small world built in the test, without a scene or
 * a script. Each test fills in a ScenarioCondition, changes objects, the log, the analytics or the
 * history, and evaluates again. The ScenarioCheck that comes back says whether the condition held,
 * what was seen and what was expected, and the tests pin those wordings too.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ScenarioCheck.h"
#include "app/ScenarioHistory.h"
#include "app/ScenarioWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace {

// The conditions that read the game's log and its analytics, which the shipped flows do not reach yet.
class ScenarioCheckTest : public ::testing::Test {
protected:
    // Looks at the runtime, log and history as they are at the moment of the call, so one
    // condition can be evaluated again after the state has changed.
    ScenarioCheck Evaluate(ScenarioCondition c) {
        return ScenarioCheck::Evaluate(c, rt, world, log, &history);
    }

    // The world is built from the runtime, so rt has to be declared before it.
    Runtime rt;
    ScenarioWorld world{rt};
    LogCapture log;
    ScenarioHistory history;
};

TEST_F(ScenarioCheckTest, ALogConditionHoldsForAnyLineContainingTheText) {
    ScenarioCondition c;
    c.kind = ScenarioCondition::Kind::Log;
    c.value = "interstitial closed";
    // With nothing logged yet the condition must fail, which shows that the later success comes
    // from the line itself.
    EXPECT_FALSE(Evaluate(c).held);
    Log::Info("ADSMANAGER", "ADSMANAGER: interstitial closed at location 9");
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
    // The level was logged as an integer and the condition gives text, so the 3 has to match "3".
    c.parameter = "level";
    c.value = "3";
    EXPECT_TRUE(Evaluate(c).held);
    c.parameter = "status";
    c.value = "LevelCompleted";
    const ScenarioCheck check = Evaluate(c);
    EXPECT_FALSE(check.held);
    // The report lists the last event's parameters, which tells a wrong value apart from an event
    // that never came.
    EXPECT_EQ(check.seen, "1 LevelProgression events, the last with status = LevelStarted, level = 3");
    c.name = "Checkpoint_Collected";
    EXPECT_EQ(Evaluate(c).seen, "no Checkpoint_Collected event was logged");
}

TEST_F(ScenarioCheckTest, ATextIsComparedWhole) {
    // A coin counter reading 2500 is not one reading 250, nor the other way round.
    GameObject* counter = rt.CreateObject("CoinCounter");
    Text* label = counter->AddComponent<Text>();
    struct Case {
        const char* shown;
        const char* expected;
        bool held;
    };
    // The pairs rule out a match on a part of the text in either direction. An empty label does
    // not count as 0.
    const Case cases[] = {
        {"2500", "250", false},      {"250", "2500", false}, {"250", "250", true},
        {"COINS 250", "250", false}, {"", "0", false},
    };
    for (const Case& c : cases) {
        label->text = c.shown;
        ScenarioCondition text;
        text.kind = ScenarioCondition::Kind::Text;
        text.target.path = "CoinCounter";
        text.value = c.expected;
        EXPECT_EQ(Evaluate(text).held, c.held) << "\"" << c.shown << "\" read as \"" << c.expected << "\"";
        // A quoted text target points at a label that reads exactly that, too.
        ScenarioCondition shown;
        shown.kind = ScenarioCondition::Kind::Shown;
        shown.target.kind = ScenarioTarget::Kind::Text;
        shown.target.text = c.expected;
        EXPECT_EQ(Evaluate(shown).held, c.held) << "\"" << c.shown << "\" found as \"" << c.expected << "\"";
    }
}

TEST_F(ScenarioCheckTest, ActiveReadsTheObjectsOwnFlagAndColourItsOwnColour) {
    // A fire set alight under a hidden level: active, but not shown.
    GameObject* level = rt.CreateObject("Level3");
    GameObject* fire = rt.CreateObject("Fire", level);
    fire->AddComponent<UiImage>()->color = {0.95f, 0.62f, 0.10f, 1.0f};
    // Hiding the parent leaves the fire's own flag set, so Active still holds while Shown does
    // not.
    level->SetActive(false);
    ScenarioCondition active;
    active.kind = ScenarioCondition::Kind::Active;
    active.target.path = "Level3/Fire";
    ScenarioCondition shown = active;
    shown.kind = ScenarioCondition::Kind::Shown;
    EXPECT_TRUE(Evaluate(active).held) << Evaluate(active).seen;
    EXPECT_FALSE(Evaluate(shown).held);
    fire->SetActive(false);
    EXPECT_EQ(Evaluate(active).seen, "Level3/Fire is not active and hidden");

    struct Case {
        int colour;
        bool held;
    };
    // The fire's colour times 255 is about 242, 158 and 25.5, so 0xF29E1A (242, 158, 26) matches.
    // 0xF39F1B is one step higher in each channel and still matches. 0xF2A01A has green at 160,
    // two steps off, and fails. 0x1A9EF2 has red and blue swapped.
    const Case cases[] = {{0xF29E1A, true}, {0xF39F1B, true}, {0xF2A01A, false}, {0x1A9EF2, false}};
    for (const Case& c : cases) {
        ScenarioCondition colour = active;
        colour.kind = ScenarioCondition::Kind::Colour;
        colour.colour = c.colour;
        EXPECT_EQ(Evaluate(colour).held, c.held) << std::hex << c.colour << ": " << Evaluate(colour).seen;
    }
}

TEST_F(ScenarioCheckTest, ACountIsExactAndStartsAtItsMark) {
    Log::Info("ADSMANAGER", "interstitial asked for at location 6");
    // The mark remembers how many lines the log had, here one, so a count since "level" leaves out
    // the line about location 6.
    history.marks["level"] = {log.Lines().size(), 0};
    Log::Info("ADSMANAGER", "interstitial asked for at location 9");
    Log::Info("ADSMANAGER", "interstitial asked for at location 9");
    ScenarioCondition c;
    c.kind = ScenarioCondition::Kind::Log;
    c.value = "interstitial asked for";
    struct Case {
        long long count;
        const char* since;
        bool held;
    };
    // Three lines match in all and two since the mark, so 3 holds without a mark and 2 with it. A
    // count of -1 asks for no exact number, and the two lines satisfy it.
    const Case cases[] = {
        {3, "", true}, {2, "", false}, {2, "level", true}, {1, "level", false}, {-1, "level", true},
    };
    for (const Case& k : cases) {
        c.count = k.count;
        c.sinceMark = k.since;
        EXPECT_EQ(Evaluate(c).held, k.held) << k.count << " since '" << k.since << "'";
    }
    // sinceMark is still "level" from the last case of the loop, which is why two lines are seen
    // and not three.
    c.count = 1;
    EXPECT_EQ(Evaluate(c).seen,
              "2 lines have it, the last [ADSMANAGER] interstitial asked for at location 9");
    // Negated, the same count holds the other way, and says so.
    c.negated = true;
    const ScenarioCheck negated = Evaluate(c);
    EXPECT_TRUE(negated.held);
    EXPECT_EQ(negated.expected,
              "not: exactly 1 x a log line with \"interstitial asked for\" since mark level");

    // Events of a run before a restart still count.
    history.earlierEvents.push_back({0, "LevelProgression", {}});
    Services::Analytics().LogEvent("LevelProgression", {});
    ScenarioCondition e;
    e.kind = ScenarioCondition::Kind::Event;
    e.name = "LevelProgression";
    e.count = 2;
    EXPECT_TRUE(Evaluate(e).held) << Evaluate(e).seen;
}

}  // namespace
