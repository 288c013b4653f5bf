/*
 * Runs the game executable on small scenario scripts and checks its exit code, its step by step
 * output and its error text. Play writes a script and hands it to PlayFile, which runs the command
 * to its end and loads both output streams into out and err. A refused script exits with 2 before
 * any step runs, a failed step with 1 and a complete run with 0. The tests also check that the
 * player's own data folder stays untouched.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The game binary playing a script headless, as ctest runs the scenario files, with its output kept.
class ScenarioRun : public ::testing::Test {
protected:
    void SetUp() override {
        // Per test and process: other checkouts may run the same test at the same time.
        folder_ = fs::temp_directory_path() /
                  ("hangar24_scenario_" +
                   std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                   std::to_string(getpid()));
        // A process id can come round again, so leftovers of an earlier run under the same name
        // are cleared first.
        fs::remove_all(folder_);
        // Only "home" is made here. A "hangar24" folder inside it would therefore have come from
        // the game, and tests look for exactly that.
        fs::create_directories(folder_ / "home");
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The temporary stream is closed at the end of its statement, so the script is complete on
    // disk before the game opens it.
    int Play(const std::string& script) {
        std::ofstream(folder_ / "script.txt") << script;
        return PlayFile((folder_ / "script.txt").string());
    }

    // Blocks until the game exits and replaces out and err, so a test has to check one run before
    // it starts the next. The single quotes keep paths with spaces in one piece in the shell.
    int PlayFile(const std::string& path) {
        // The player's data folder points into the test's, to see that a scenario leaves it alone.
        const std::string command = "SDL_AUDIODRIVER=dummy XDG_DATA_HOME='" + (folder_ / "home").string() +
                                    "' '" + H24_HANGAR24_EXE + "' --headless --scenario '" + path + "' >'" +
                                    (folder_ / "out.txt").string() + "' 2>'" +
                                    (folder_ / "err.txt").string() + "'";
        const int status = std::system(command.c_str());
        out = Read("out.txt");
        err = Read("err.txt");
        // system() returns a wait status, which holds an exit code only after a normal exit. A
        // game ended by a signal gives -1, which no test expects.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // A file that can't be opened reads as an empty string.
    std::string Read(const char* name) const {
        std::ifstream in(folder_ / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder_;
    std::string out, err;
};

TEST_F(ScenarioRun, ABadScriptIsRefusedWithItsLineBeforeTheGameStarts) {
    EXPECT_EQ(Play("prefs set Cash int 5\nwait 1\npress \"NEXT\nexpect shown Canvas\n"), 2);
    EXPECT_NE(err.find("script.txt:3: press \"NEXT: a quoted text has no closing quote"), std::string::npos)
        << err;
    EXPECT_EQ(out, "") << "no step ran";
    EXPECT_FALSE(fs::exists(folder_ / "home" / "hangar24"));

    EXPECT_EQ(Play("wait 1\nstart Hangar\n"), 2) << "a scene the game lacks is a script error too";
    EXPECT_NE(err.find("script.txt:2: start Hangar: the game has no scene named 'Hangar'"), std::string::npos)
        << err;
    EXPECT_EQ(out, "");
}

TEST_F(ScenarioRun, EveryStepPrintsOkAndTheWorldStepsRunOnTheShippedGame) {
    EXPECT_EQ(Play("prefs set Cash int 77\n"
                   "prefs set LevelSelected int 7\n"  // no lesson in the way of the pause button
                   "clock +25h\n"
                   "network off\n"
                   "start MainGame\n"
                   "touches 2\n"
                   "touches 0\n"
                   "background\n"
                   "foreground\n"
                   "network on\n"
                   "ads nofill\n"
                   "wait until pressable ControlsCanvas/PauseButton within 30\n"
                   "key P\n"
                   "wait until timescale 0 within 5\n"
                   "expect pref Cash 77\n"
                   "screenshot shot.png\n"),
              0)
        << out << err;
    EXPECT_NE(out.find("ok 1 prefs set Cash int 77\n"), std::string::npos) << out;
    EXPECT_NE(out.find("ok 14 wait until timescale 0 within 5"), std::string::npos) << out;
    EXPECT_NE(out.find("ok 16 screenshot shot.png  # skipped: headless"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(folder_ / "home" / "hangar24")) << "a scenario keeps its settings to itself";
}

TEST_F(ScenarioRun, APressOnAHiddenButtonFailsWithWhatTheScreenOffers) {
    // A level without a lesson in the way of the pause button.
    EXPECT_EQ(Play("prefs set LevelSelected int 7\nstart MainGame\n"
                   "wait until pressable ControlsCanvas/PauseButton within 30\npress \"RESUME\"\nwait 1\n"),
              1);
    EXPECT_NE(out.find("ok 3 wait until pressable"), std::string::npos) << out;
    EXPECT_NE(out.find("FAILED at line 4: press \"RESUME\"\n"), std::string::npos) << out;
    EXPECT_NE(
        out.find("PanelsCanvas/PausePanel/Card/Resume/Label is hidden (PanelsCanvas/PausePanel is hidden)"),
        std::string::npos)
        << out;
    EXPECT_NE(out.find("pressable: "), std::string::npos) << out;
    EXPECT_NE(out.find("ControlsCanvas/PauseButton"), std::string::npos) << out;
    EXPECT_EQ(out.find("ok 5"), std::string::npos) << "the run stops at the failing step";
}

TEST_F(ScenarioRun, APressOnACoveredControlNamesWhatCoversIt) {
    // Waiting for RESUME makes sure the pause panel is up, so the last press meets a button that
    // is covered rather than one that is not there yet.
    EXPECT_EQ(Play("start MainGame\n"
                   "wait until pressable \"GOT IT\" within 30\n"  // the first level's throttle lesson
                   "press \"GOT IT\"\n"
                   "wait until pressable ControlsCanvas/PauseButton within 30\n"
                   "press ControlsCanvas/PauseButton\n"
                   "wait until pressable \"RESUME\" within 15\n"
                   "press ControlsCanvas/PauseButton\n"),
              1)
        << out << err;
    EXPECT_NE(out.find("ControlsCanvas/PauseButton is covered by PanelsCanvas/PausePanel"), std::string::npos)
        << out;
}

TEST_F(ScenarioRun, ATypeFieldTargetSaysWhatTheComponentDeclares) {
    // The check stops after the first two declared names, so further ones may follow in the
    // message.
    EXPECT_EQ(Play("start MainGame\nexpect shown LevelCompleteFailManager.nextPanel\n"), 1);
    EXPECT_NE(out.find("LevelCompleteFailManager declares no scene reference 'nextPanel' (it declares: "
                       "levelCompletePanel, levelFailPanel"),
              std::string::npos)
        << out;
}

TEST_F(ScenarioRun, AKillLosesWhatWasNotCommittedAndARestartKeepsEverything) {
    // The wait ends a frame and so commits 70. The 90 is set after it and the kill comes before
    // another frame ends, so 70 is what the next start finds. The 110 has no wait after it either,
    // but a restart is an orderly end and keeps it.
    EXPECT_EQ(Play("network off\n"
                   "prefs set RewardDay int 7\n"
                   "start Garage\n"
                   "prefs set Cash int 70\n"
                   "wait 0.1\n"  // the end of a frame commits it
                   "prefs set Cash int 90\n"
                   "kill\n"
                   "expect pref Cash 70\n"
                   "expect text MenuManager.coinText[0] \"70\"\n"
                   "prefs set Cash int 110\n"
                   "restart clock +1h\n"
                   "expect pref Cash 110\n"
                   "expect text MenuManager.coinText[0] \"110\"\n"),
              0)
        << out << err;
    EXPECT_NE(out.find("ok 7 kill  # killed, started again in Garage"), std::string::npos) << out;
}

TEST_F(ScenarioRun, AScriptThatIsNoPlainTextFileIsRefusedInOneLine) {
    // None of these may hang, read without end, or echo raw bytes to the terminal.
    fs::create_directories(folder_ / "folder");
    // Opening a fifo for reading blocks while nobody writes to it, so the game has to recognise
    // the file's kind without waiting for data.
    ASSERT_EQ(mkfifo((folder_ / "fifo").c_str(), 0600), 0);
    // The second line starts with the escape byte, which the message must name as 0x1b instead of
    // printing it.
    std::ofstream(folder_ / "binary.txt", std::ios::binary) << "wait 1\n\x1b]0;owned\x07\x1b[2J\n";
    // Two MiB of comment signs are twice the limit of 1024 KiB, so the size alone must refuse the
    // file.
    std::ofstream(folder_ / "large.txt") << std::string(2 * 1024 * 1024, '#');
    struct Case {
        std::string path;
        const char* says;
    };
    const Case cases[] = {
        {(folder_ / "folder").string(), ": is a folder, not a scenario script"},
        {(folder_ / "fifo").string(), ": is not a regular file"},
        {"/dev/zero", ": is not a regular file"},
        {(folder_ / "binary.txt").string(), ": is not a text file (the byte 0x1b on line 2)"},
        {(folder_ / "large.txt").string(), ": is larger than a scenario script may be (1024 KiB)"},
        {(folder_ / "missing.txt").string(), ": can't read the scenario script"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayFile(c.path), 2) << c.path;
        // rfind from position 0 tests only the start of the text, so the message has to be the
        // first thing printed.
        EXPECT_EQ(err.rfind("hangar24: " + c.path + c.says, 0), 0u) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line, and nothing else: " << err;
        EXPECT_EQ(out, "");
    }
}

TEST_F(ScenarioRun, AnIncludedFilesFaultNamesThatFileAndALaterFailureItsBlock) {
    fs::create_directories(folder_ / "blocks");
    std::ofstream(folder_ / "blocks" / "home.txt") << "define menu\nwait 1\nexpect scene MainGame\nend\n";
    std::ofstream(folder_ / "blocks" / "bad.txt") << "wait 1\nfly home\n";
    EXPECT_EQ(Play("include blocks/bad.txt\nwait 1\n"), 2);
    EXPECT_NE(err.find("hangar24: " + (folder_ / "blocks" / "bad.txt").string() +
                       ":2: fly home: unknown step 'fly'"),
              std::string::npos)
        << err;

    EXPECT_EQ(Play("include blocks/home.txt\nnetwork off\nstart Garage\ndo menu\n"), 1);
    const std::string block = (folder_ / "blocks" / "home.txt").string();
    const std::string script = (folder_ / "script.txt").string();
    EXPECT_NE(out.find("ok " + block + ":2 wait 1  # do menu at " + script + ":4\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find("FAILED at line " + block + ":3 (do menu at " + script + ":4): expect scene MainGame"),
              std::string::npos)
        << out;
}

}  // namespace
