/*
 * Feeds whole scenario scripts to ScenarioScript::Parse as text and checks what comes back: steps
 * on success, error strings on failure. One test walks a good script and spot-checks the parsed
 * fields by step index. The others put bad lines among good ones and check that each error starts
 * with the line number and says what is wrong. Nothing is run or read from disk here, so the tests
 * pin down the script language alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ScenarioScript.h"

namespace {

using K = ScenarioStep::Kind;

TEST(ScenarioScript, ReadsEveryStepWithItsLineNumber) {
    const ScenarioScript script = ScenarioScript::Parse(
        "# a flow\n"
        "prefs set Cash int 500\n"
        "\n"
        "seed 7\n"
        "start MainGame   # the flight\n"
        "press \"NEXT # LEVEL\"\n"
        "hold PanelsCanvas/PausePanel 1.5s\n"
        "drag ControlsCanvas/Controls/Joystick 0 -120 2\n"
        "key Escape\n"
        "touches 2\n"
        "wait 3\n"
        "wait real 1.5\n"
        "wait until shown LevelCompleteFailManager.levelCompletePanel within 30\n"
        "clock -1d\n"
        "network off\n"
        "ads nofill.json\n"
        "background\n"
        "foreground\n"
        "autopilot\n"
        "expect event LevelProgression status LevelCompleted\n"
        "expect text GameManager.checkPoints[2] \"GO\"\n"
        "screenshot end.png\n");
    ASSERT_TRUE(script.ok()) << script.errors.front();
    // The text has 22 lines; the opening comment and the blank line make no step, which leaves 20.
    ASSERT_EQ(script.steps.size(), 20u);
    EXPECT_EQ(script.steps[0].kind, K::PrefsSet);
    EXPECT_EQ(script.steps[0].line, 2);
    EXPECT_EQ(script.steps[2].text, "start MainGame") << "the comment is not part of the step";
    EXPECT_EQ(script.steps[3].target.text, "NEXT # LEVEL") << "a # inside quotes is text";
    EXPECT_DOUBLE_EQ(script.steps[4].seconds, 1.5);
    EXPECT_DOUBLE_EQ(script.steps[5].dy, -120.0);
    EXPECT_EQ(script.steps[10].condition.target.type, "LevelCompleteFailManager");
    EXPECT_DOUBLE_EQ(script.steps[10].seconds, 30.0);
    // A clock move is held in seconds: -1d is -1 * 24 * 3600 = -86400.
    EXPECT_EQ(script.steps[11].count, -86400);
    EXPECT_FALSE(script.steps[12].on);
    EXPECT_EQ(script.steps[17].condition.parameter, "status");
    EXPECT_EQ(script.steps[18].condition.target.field, "checkPoints[2]");
    EXPECT_EQ(script.steps[18].line, 21);
}

TEST(ScenarioScript, RefusesABadLineNamingItAndWhy) {
    struct Case {
        const char* line;
        const char* says;
    };
    const Case cases[] = {
        {"fly home", "unknown step 'fly'"},
        {"press \"NEXT", "no closing quote"},
        {"press", "write it as: press TARGET"},
        {"press GameManager.", "is not Type.field"},
        {"press Canvas//Next", "empty name"},
        {"hold \"NEXT\" soon", "not a number of seconds"},
        {"wait -1", "not a number of seconds"},
        {"wait until shown \"NEXT\"", "within SECONDS"},
        {"wait until glowing \"NEXT\" within 3", "unknown condition 'glowing'"},
        {"expect text \"NEXT\" NEXT", "goes in quotes"},
        {"expect timescale fast", "needs a number"},
        {"prefs set Cash int lots", "is not an int"},
        {"prefs set Cash money 5", "int, float or text"},
        {"clock +25y", "not a clock move"},
        {"network maybe", "network off|on"},
        {"touches 12", "0 to 9"},
        {"background now", "write it as: background"},
    };
    for (const Case& c : cases) {
        // The bad line sits between two good ones, so its number must be 2, and the single error
        // shows that the good lines raise none.
        const ScenarioScript script = ScenarioScript::Parse(std::string("wait 1\n") + c.line + "\nwait 1\n");
        ASSERT_EQ(script.errors.size(), 1u) << c.line;
        // rfind with position 0 can match only at the start, so this asks whether the message
        // begins with the line number.
        EXPECT_EQ(script.errors.front().rfind("2: ", 0), 0u) << script.errors.front();
        EXPECT_NE(script.errors.front().find(c.says), std::string::npos) << script.errors.front();
    }
}

TEST(ScenarioScript, ReportsEveryBadLineAndAnEmptyScript) {
    const ScenarioScript two = ScenarioScript::Parse("fly\nwait 1\nland\n");
    ASSERT_EQ(two.errors.size(), 2u);
    EXPECT_EQ(two.errors[1].rfind("3: ", 0), 0u);
    // No line is wrong here, yet a script without steps is not ok.
    EXPECT_FALSE(ScenarioScript::Parse("# only a comment\n\n").ok());
}

}  // namespace
