/*
 * Feeds short scenario scripts to the parser as string literals and checks the steps or error
 * messages that come back; no scenario is played. Accepted scripts are checked by position in the
 * flat step list, so adding or removing a line in a script shifts the indices asserted below it.
 * Refused scripts are checked by the error's line prefix and a fragment of its reason. Later tests
 * cover named blocks and included files, where a step must also say where it was written and which
 * "do" brought it in. The last test covers how script text is made printable before it is echoed.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/ScenarioScript.h"
#include "app/ScenarioWords.h"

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
    // The script has 22 lines; the opening comment and the blank line give no step, which leaves
    // 20. This has to be an ASSERT, since the checks below index into the vector.
    ASSERT_EQ(script.steps.size(), 20u);
    EXPECT_EQ(script.steps[0].kind, K::PrefsSet);
    EXPECT_EQ(script.steps[0].line, 2);
    EXPECT_EQ(script.steps[2].text, "start MainGame") << "the comment is not part of the step";
    EXPECT_EQ(script.steps[3].target.text, "NEXT # LEVEL") << "a # inside quotes is text";
    EXPECT_DOUBLE_EQ(script.steps[4].seconds, 1.5);
    EXPECT_DOUBLE_EQ(script.steps[5].dy, -120.0);
    EXPECT_EQ(script.steps[10].condition.target.type, "LevelCompleteFailManager");
    // For a "wait until" step, seconds holds the limit after "within", not a fixed length of
    // waiting as it does for "hold".
    EXPECT_DOUBLE_EQ(script.steps[10].seconds, 30.0);
    // A relative clock move is stored in seconds with its sign: -1d is -1 * 24 * 3600 = -86400.
    EXPECT_EQ(script.steps[11].count, -86400);
    EXPECT_FALSE(script.steps[12].on);
    EXPECT_EQ(script.steps[17].condition.parameter, "status");
    EXPECT_EQ(script.steps[18].condition.target.field, "checkPoints[2]");
    EXPECT_EQ(script.steps[18].line, 21);
}

// Each bad line is parsed on its own between two good ones, so a case also shows that the fault
// neither spreads to the next line nor hides behind an earlier one.
TEST(ScenarioScript, RefusesABadLineNamingItAndWhy) {
    struct Case {
        const char* line;
        const char* says;
    };
    // The second string is a fragment of the expected message, so the wording around it may change
    // freely. The number cases sit just past what the type can hold: 2147483648 is one more than
    // the largest 32-bit int, 1e300 is too large for a float, and 1e-50 is so small that it would
    // turn into zero. The "do", "end" and "since mark" cases are well formed and fail only because
    // nothing before them defines the block, opens one or sets the mark.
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
        // Numbers are read exactly: nothing is stored that the line did not say.
        {"prefs set Cash int 1e9", "'1e9' is not an int"},
        {"prefs set Cash int 0x10", "'0x10' is not an int"},
        {"prefs set Cash int 2147483648", "is not an int"},
        {"prefs set SoundVolume float 1e300", "'1e300' is not a float"},
        {"prefs set SoundVolume float 1e-50", "'1e-50' is not a float"},
        {"prefs set SoundVolume float nan", "is not a float"},
        // No step waits for ever.
        {"wait 1e300", "longer than the longest wait"},
        {"wait real 1e300", "longer than the longest wait"},
        {"wait until scene Garage within 1e300", "longer than the longest wait"},
        {"key P 1e300", "longer than the longest wait"},
        {"hold \"PLAY\" 1e300", "longer than the longest wait"},
        {"during 1e300 expect scene Garage", "longer than the longest wait"},
        {"autopilot until scene Garage within 1e300", "longer than the longest wait"},
        // The second edition's steps and conditions.
        {"press \"PLAY\" refuse", "press TARGET [refused]"},
        {"during 3 scene Garage", "during SECONDS expect"},
        {"tap 1300 10", "X 0 to 1280 and Y 0 to 720"},
        {"drag 10 10 5 5 1 1", "drag X Y DX DY SECONDS"},
        {"clock at 2027-01-02 23:59:59", "clock +25h"},
        {"clock at 2027-02-30T10:00:00Z", "not a moment"},
        {"restart clock soon", "not a clock move"},
        {"kill now", "kill [clock +N]"},
        {"autopilot until scene Garage", "autopilot until [not] CONDITION within SECONDS"},
        {"expect value Fuel about 1", "not a comparison"},
        {"expect plane height > 3", "altitude, speed or roll"},
        {"expect colour Fuel #12345", "#RRGGBB"},
        {"expect sound alarm", "sound NAME playing"},
        {"expect log \"closed\" count many", "whole number"},
        {"expect event LevelProgression since marks x", "since mark NAME"},
        {"expect not", "a condition is missing"},
        {"expect log \"closed\" since mark level", "no mark level is set before this step"},
        {"do fly", "no block named fly is defined above"},
        {"end", "none is open"},
        {"include blocks/fly.txt", "is not read from a file"},
    };
    for (const Case& c : cases) {
        const ScenarioScript script = ScenarioScript::Parse(std::string("wait 1\n") + c.line + "\nwait 1\n");
        // Exactly one error is required: a second would mean that the good line after the bad one
        // was misread, or that one fault was reported twice.
        ASSERT_EQ(script.errors.size(), 1u) << c.line;
        // rfind with position 0 can match only at the start, so this is a prefix test. The bad
        // line is always the second, and with no file name given to Parse the prefix is the bare
        // line number.
        EXPECT_EQ(script.errors.front().rfind("2: ", 0), 0u) << script.errors.front();
        EXPECT_NE(script.errors.front().find(c.says), std::string::npos) << script.errors.front();
    }
}

// Parsing goes on after a fault, so an author sees all the bad lines in one run, in the order they
// were written. A script without a single step is refused too, as it would otherwise pass while
// testing nothing.
TEST(ScenarioScript, ReportsEveryBadLineAndAnEmptyScript) {
    const ScenarioScript two = ScenarioScript::Parse("fly\nwait 1\nland\n");
    ASSERT_EQ(two.errors.size(), 2u);
    EXPECT_EQ(two.errors[1].rfind("3: ", 0), 0u);
    EXPECT_FALSE(ScenarioScript::Parse("# only a comment\n\n").ok());
}

// Several fields serve more than one kind of step, so the checks pin down what each holds here:
// count on a step is a clock value, while count on its condition is the number of matches
// expected.
TEST(ScenarioScript, ReadsTheSecondEditionSteps) {
    using C = ScenarioCondition::Kind;
    const ScenarioScript script = ScenarioScript::Parse(
        "prefs set SoundVolume float -0.25\n"
        "prefs set Cash int -42\n"
        "clock at 2027-01-02T23:59:59Z\n"
        "press \"PLAY\" refused\n"
        "tap 640 360\n"
        "drag 100 200 0 -50 0.5\n"
        "during 3 expect not pressable GameManager.missileButton\n"
        "wait until not shown \"LOADING\" within 10\n"
        "mark level\n"
        "expect log \"interstitial closed\" count 1 since mark level\n"
        "expect event LevelProgression status LevelCompleted count 2\n"
        "expect value Fuel/Bar >= 0.5\n"
        "expect colour DayButton #FFD700   # gold\n"
        "expect plane roll < -10\n"
        "expect camera LeftCamera\n"
        "expect active Level3/Fires\n"
        "expect sound alarm playing\n"
        "restart clock +25h\n"
        "kill\n"
        "autopilot until shown \"REWIND\" within 60\n");
    ASSERT_TRUE(script.ok()) << script.errors.front();
    ASSERT_EQ(script.steps.size(), 20u);
    EXPECT_FLOAT_EQ(script.steps[0].floatValue, -0.25f);
    EXPECT_EQ(script.steps[1].intValue, -42);
    // "clock at" stores an absolute moment, unlike "clock -1d" and "restart clock +25h", which
    // store a signed distance in the same field. Code that reads count has to know which form the
    // step had.
    EXPECT_EQ(script.steps[2].count, 1798934399) << "2027-01-02T23:59:59Z in Unix seconds";
    EXPECT_TRUE(script.steps[3].refused);
    EXPECT_DOUBLE_EQ(script.steps[4].y, 360.0);
    // Two leading numbers make this a drag from a screen point. The same word followed by a name,
    // as in the first test, drags from a target instead.
    EXPECT_TRUE(script.steps[5].atPoint);
    EXPECT_DOUBLE_EQ(script.steps[5].dy, -50.0);
    EXPECT_TRUE(script.steps[6].condition.negated);
    EXPECT_DOUBLE_EQ(script.steps[6].seconds, 3.0);
    EXPECT_TRUE(script.steps[7].condition.negated);
    EXPECT_EQ(script.steps[9].condition.count, 1);
    EXPECT_EQ(script.steps[9].condition.sinceMark, "level");
    EXPECT_EQ(script.steps[10].condition.parameter, "status");
    EXPECT_EQ(script.steps[10].condition.count, 2);
    EXPECT_EQ(script.steps[11].condition.compare, ScenarioCondition::Compare::GreaterOrEqual);
    EXPECT_EQ(script.steps[12].condition.colour, 0xFFD700) << "a colour word is not a comment";
    // The trailing "# gold" is cut off together with the spaces before it, while the # that begins
    // the colour stays in the text.
    EXPECT_EQ(script.steps[12].text, "expect colour DayButton #FFD700");
    EXPECT_EQ(script.steps[13].condition.kind, C::Plane);
    EXPECT_DOUBLE_EQ(script.steps[13].condition.number, -10.0);
    EXPECT_EQ(script.steps[17].count, 25 * 3600);
    EXPECT_EQ(script.steps[18].kind, ScenarioStep::Kind::Kill);
    EXPECT_EQ(script.steps[19].condition.kind, C::Shown);
}

// A block gives no steps where it is defined; its steps are copied in at each "do". Here "start"
// gives step 0, "do fly" gives steps 1 to 3 (two from the nested lesson, then autopilot), and the
// last "do lesson" gives steps 4 and 5.
TEST(ScenarioScript, ABlockPlaysWhereDoIsWrittenAndSaysWhereItCameFrom) {
    const ScenarioScript script = ScenarioScript::Parse(
        "define lesson\n"
        "wait until pressable \"GOT IT\" within 30\n"
        "press \"GOT IT\"\n"
        "end\n"
        "define fly\n"
        "do lesson\n"
        "autopilot\n"
        "end\n"
        "start MainGame\n"
        "do fly\n"
        "do lesson\n");
    ASSERT_TRUE(script.ok()) << script.errors.front();
    ASSERT_EQ(script.steps.size(), 6u);
    EXPECT_EQ(script.steps[1].line, 2) << "a block's step keeps the line it was written on";
    EXPECT_EQ(script.steps[1].via, "do lesson at 6") << "a block inside a block names the innermost do";
    EXPECT_EQ(script.steps[3].kind, ScenarioStep::Kind::Autopilot);
    EXPECT_EQ(script.steps[3].via, "do fly at 10");
    EXPECT_EQ(script.steps[5].via, "do lesson at 11");

    struct Case {
        const char* source;
        const char* says;
    };
    // A block that is never closed is reported at its "define" line, not at the end of the script,
    // where there would be nothing to correct.
    const Case faults[] = {
        {"define a\nwait 1\n", "1: define a: the block has no end"},
        {"define a\ndefine b\nend\n", "2: define b: a block can't be defined inside another"},
        {"define a\nwait 1\nend\ndefine a\nwait 1\nend\n", "4: define a: a block named a is already defined"},
        {"define a\ndo a\nend\n", "2: do a: a block can't play itself"},
        {"define a b\nwait 1\nend\n", "write it as: define NAME"},
    };
    for (const Case& c : faults) {
        const ScenarioScript bad = ScenarioScript::Parse(c.source);
        ASSERT_FALSE(bad.ok()) << c.source;
        // Only the first error is compared, so a faulty block may lead to further errors without
        // failing the test.
        EXPECT_NE(bad.errors.front().find(c.says), std::string::npos) << bad.errors.front();
    }
}

TEST(ScenarioScript, AnIncludedFileIsReadInPlaceAndItsFaultsNameItsLines) {
    const std::map<std::string, std::string> files = {
        {"blocks/lesson.txt", "# the throttle lesson\ndefine lesson\npress \"GOT IT\"\nend\n"},
        {"blocks/bad.txt", "wait 1\nfly home\n"},
        {"blocks/loop.txt", "include loop.txt\n"},
    };
    // Stands in for the disk. It turns the name as written into the name to show, and sets that
    // before the lookup so that a failure can use it too. A bare name inside an included file is
    // taken to lie in blocks/, so "loop.txt" becomes "blocks/loop.txt" and can be recognised as
    // the file already being read.
    auto reader = [&](const std::string& from, const std::string& file, std::string* shown,
                      std::string* error) -> std::optional<std::string> {
        *shown = from.empty() || file.starts_with("blocks/") ? file : "blocks/" + file;
        auto it = files.find(*shown);
        if (it == files.end()) {
            *error = *shown + ": can't read the scenario script (there is no such file)";
            return std::nullopt;
        }
        return it->second;
    };
    const ScenarioScript script =
        ScenarioScript::Parse("include blocks/lesson.txt\nstart MainGame\ndo lesson\n", "main.txt", reader);
    ASSERT_TRUE(script.ok()) << script.errors.front();
    ASSERT_EQ(script.steps.size(), 2u);
    // A step written in the main script is placed by line number alone, even though Parse was
    // given the name main.txt. A step from an included file carries that file's name and its own
    // line count.
    EXPECT_EQ(script.Where(script.steps[0]), "2");
    EXPECT_EQ(script.Where(script.steps[1]), "blocks/lesson.txt:3");
    EXPECT_EQ(script.steps[1].via, "do lesson at main.txt:3");

    struct Case {
        const char* source;
        const char* says;
    };
    // A fault inside an included file is placed in that file, but a file that can't be read is
    // placed at the "include" line, followed by the reader's own message.
    const Case faults[] = {
        {"include blocks/bad.txt\n", "blocks/bad.txt:2: fly home: unknown step 'fly'"},
        {"wait 1\ninclude blocks/none.txt\n",
         "main.txt:2: include blocks/none.txt: blocks/none.txt: can't read"},
        {"include blocks/loop.txt\n",
         "blocks/loop.txt:1: include loop.txt: blocks/loop.txt is already being read"},
    };
    for (const Case& c : faults) {
        const ScenarioScript bad = ScenarioScript::Parse(c.source, "main.txt", reader);
        // The loop case yields no steps at all, yet one error is expected: the complaint about an
        // empty script must not be added to the real cause.
        ASSERT_EQ(bad.errors.size(), 1u) << c.source;
        EXPECT_EQ(bad.errors.front().rfind(c.says, 0), 0u) << bad.errors.front();
    }
}

TEST(ScenarioWords, EchoedTextCantDriveTheTerminal) {
    struct Case {
        std::string text, printed;
    };
    // Bytes that are control characters or not valid UTF-8 are printed as a visible \x and two hex
    // digits; accented letters and symbols pass unchanged. The "\xc2\x9b" literal is split before
    // "2J" because a hex escape takes in as many hex digits as follow, so the 2 would become part
    // of it.
    const Case cases[] = {
        {"press \"NEXT\"", "press \"NEXT\""},
        {"\x1b[31mred", "\\x1b[31mred"},
        {"bell\x07", "bell\\x07"},
        {"\xc2\x9b"
         "2J",
         "\\xc2\\x9b2J"},                                          // the one-character form of the escape
        {"caf\xc3\xa9 \xe2\x9c\x88", "caf\xc3\xa9 \xe2\x9c\x88"},  // UTF-8 text passes
        {"\xff\xfe", "\\xff\\xfe"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScenarioWords::Printable(c.text), c.printed);
    // Tab, carriage return and line feed count as text, so a script with Windows line endings is
    // accepted.
    EXPECT_FALSE(ScenarioWords::FirstNonText("wait 1\r\n\texpect scene Garage\n"));
    // The result is a byte offset from zero: "wait 1" and its line break fill bytes 0 to 6, so the
    // escape is at 7.
    EXPECT_EQ(ScenarioWords::FirstNonText("wait 1\n\x1b[2J"), 7u);
}

}  // namespace
