/*
 * Checks the game's command line at two levels. Two tests call ParseCommandLine directly and
 * compare the exact error text or the parsed options; the other two start the real binary through
 * GameProcess, because running on and refusing a pipe only show in a whole run. Each process run
 * uses a TempFolder, where GameProcess also puts the settings file and the captured output.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/CommandLine.h"
#include "tests/flows/GameProcess.h"

namespace {

struct BadLine {
    std::vector<std::string> args;
    std::string error;
};

TEST(CommandLine, EveryUnusableLineGivesOneClearErrorNamingWhatIsWrong) {
    const std::vector<BadLine> cases = {
        {{"--bogus"}, "hangar24: unknown option '--bogus' (see --help)"},
        {{"--fps", "0"}, "hangar24: --fps needs a number from 1 to 1000, got '0'"},
        {{"--fps"}, "hangar24: --fps needs a number from 1 to 1000, got ''"},
        {{"--seed", "-4"}, "hangar24: --seed needs a whole number, got '-4'"},
        {{"--quit-after", "nan"}, "hangar24: --quit-after needs a number of seconds, got 'nan'"},
        {{"--quit-after", "0x10"}, "hangar24: --quit-after needs a number of seconds, got '0x10'"},
        {{"--fps", "0x10"}, "hangar24: --fps needs a number from 1 to 1000, got '0x10'"},
        {{"--level", "24"}, "hangar24: --level needs a level index from 0 to 23, got '24'"},
        {{"--platform", "web"}, "hangar24: --platform must be android, ios or desktop, got 'web'"},
        {{"--prefs"}, "hangar24: --prefs needs a file path"},
        {{"--clock-offset", "+1d"}, "hangar24: --clock-offset needs a whole number of seconds, got '+1d'"},
        {{"--window"}, "hangar24: --window goes with --scenario or --replay"},
        {{"--verify"}, "hangar24: --verify goes with --replay"},
        {{"--record"}, "hangar24: --record needs a file for the recording"},
        {{"--replay", "run.h24rec", "--level", "3"},
         "hangar24: --replay takes only --verify, --window, --prefs and --timings (--level comes from the "
         "recording)"},
        {{"--device-clock", "-5"},
         "hangar24: --device-clock needs Unix seconds from 0 to the year 3000, got '-5'"},
        {{"--autopilot", "--campaign", "--persona", "miser"},
         "hangar24: --persona must be thrifty or watcher, got 'miser'"},
        {{"--autopilot", "--persona", "thrifty"}, "hangar24: --persona goes with --campaign"},
        {{"--size", "1024"}, "hangar24: --size needs WIDTHxHEIGHT from 320x240 to 7680x4320, got '1024'"},
        {{"--size", "100x100"},
         "hangar24: --size needs WIDTHxHEIGHT from 320x240 to 7680x4320, got '100x100'"},
        {{"--scenario", "a.txt", "--autopilot"},
         "hangar24: --scenario plays its own steps; use its autopilot and screenshot steps instead"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after one fails. The first argument
    // labels the failure, so a row must hold at least one.
    for (const auto& c : cases) {
        auto result = ParseCommandLine(c.args);
        EXPECT_EQ(result.error, c.error) << c.args[0];
        EXPECT_EQ(result.error.find('\n'), std::string::npos);
    }
}

TEST(CommandLine, OptionsAndThePrefsToolParse) {
    auto r =
        ParseCommandLine({"--headless", "--seed", "7", "--fps", "30", "--quit-after", "2.5", "--level", "3"});
    // A failed parse has to stop the test here: the seed, the quit time and the level are
    // dereferenced below.
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(*r.options.seed, 7u);
    EXPECT_DOUBLE_EQ(r.options.fps, 30);
    EXPECT_DOUBLE_EQ(*r.options.quitAfter, 2.5);
    EXPECT_EQ(*r.options.level, 3);

    // A leading minus must not turn a value into an option: -90000 is read as the offset, 25 hours
    // back.
    auto s = ParseCommandLine(
        {"--scenario", "flow.txt", "--window", "--clock-offset", "-90000", "--size", "1560x720"});
    ASSERT_TRUE(s.ok()) << s.error;
    EXPECT_EQ(s.options.width, 1560);
    EXPECT_EQ(s.options.height, 720);
    EXPECT_EQ(s.options.scenarioPath, "flow.txt");
    EXPECT_TRUE(s.options.window);
    EXPECT_EQ(*s.options.clockOffset, -90000);

    // The word prefs itself is left out of prefsArgs, and what follows it is kept in order as
    // plain text, so 5 stays a string.
    auto p = ParseCommandLine({"--prefs", "x.sqlite", "prefs", "set", "Cash", "int", "5"});
    ASSERT_TRUE(p.ok());
    EXPECT_TRUE(p.options.prefsCommand);
    EXPECT_EQ(p.options.prefsPath, "x.sqlite");
    EXPECT_EQ(p.options.prefsArgs, (std::vector<std::string>{"set", "Cash", "int", "5"}));
}

// A time longer than anyone plays is "until closed", however many digits it has: the game is still
// running when the CPU-time limit of its shell stops it, rather than quitting at once.
TEST(CommandLine, AVeryLongQuitAfterRunsUntilClosed) {
    // 1e9 still fits a 32-bit integer, 1e20 is past the range of a 64-bit one, and 1e308 seconds
    // times 60 frames a second overflows a double.
    for (const char* seconds : {"1e9", "1e20", "1e308"}) {
        SCOPED_TRACE(seconds);
        TempFolder folder;
        const GameProcess run =
            GameProcess::Run(folder, std::string("--headless --quit-after ") + seconds, "ulimit -t 2; ");
        // Being stopped by the limit gives -1 when the shell itself dies by the signal, or 128
        // plus the signal number when it reports its child; 0 means the game ended normally.
        EXPECT_NE(run.exitCode, 0) << "it quit by itself: " << run.err;
    }
}

// A pipe named for the ad profile or the remote values would hold the game until someone wrote to it:
// only a regular file is read, and anything else is one line and exit 2.
TEST(CommandLine, APipeForTheAdProfileOrTheRemoteValuesIsRefusedAtOnce) {
    TempFolder folder;
    const std::string pipe = folder / "values.json";
    // Opening a pipe for reading normally blocks until a writer opens the other end, and none does
    // here. GameProcess::Run has no time limit, so a game that opened it would hang this test
    // rather than fail it.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        const char* option;
        std::string error;
    } cases[] = {
        {"--ads", "hangar24: " + pipe + ": cannot be read (it is not a regular file (a pipe or a device))\n"},
        {"--remote-config", "hangar24: --remote-config: '" + pipe + "' is not a regular file\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        const GameProcess run = GameProcess::Run(
            folder, std::string("--headless --quit-after 1 ") + c.option + " '" + pipe + "'");
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
}

}  // namespace
