/*
 * Checks who may use a settings file while a game has it open. The test process itself plays the
 * running game by holding the file through Prefs, and child processes play the second game or the
 * prefs tool. Their exit codes and exact messages are compared, then the file is reopened to see
 * what it really holds.
 */
#include <gtest/gtest.h>
#include <string>

#include "engine/store/Prefs.h"
#include "tests/flows/GameProcess.h"

namespace {

class PrefsOwnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Prefs is shared by the whole process, so a store left open by an earlier test is closed
        // first.
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(path));
        Prefs::SetInt("Cash", 2750);
        // Without the commit, the child process that reads Cash could not count on finding 2750 in
        // the file.
        Prefs::CommitFrame();
    }
    void TearDown() override { Prefs::Close(); }

    TempFolder folder;
    // Built from folder, so it must stay declared after it.
    std::string path = folder / "prefs.sqlite";
};

TEST_F(PrefsOwnerTest, ASecondGameSaysWhichFileIsInUseAndExits1) {
    const GameProcess second = GameProcess::Run(folder, "--headless --quit-after 1");
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_EQ(second.err, "hangar24: " + path +
                              " is in use by another running game; close it first or pick another file with "
                              "--prefs\n");
    // Reopening makes the check read the file itself, not a value this process still holds.
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_EQ(Prefs::GetInt("Cash"), 2750) << "the owner's progress stands";
}

TEST_F(PrefsOwnerTest, ThePrefsToolReadsWhileTheGameRunsButRefusesToWrite) {
    const GameProcess get = GameProcess::Run(folder, "prefs get Cash");
    EXPECT_EQ(get.exitCode, 0) << get.err;
    EXPECT_EQ(get.out, "2750\n");

    const GameProcess set = GameProcess::Run(folder, "prefs set Cash int 5000");
    EXPECT_EQ(set.exitCode, 1);
    EXPECT_EQ(set.err,
              "hangar24: the game is running with " + path + "; close it before changing stored settings\n");
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_EQ(Prefs::GetInt("Cash"), 2750);

    // Once the game has closed the file, the tool writes again.
    Prefs::Close();
    EXPECT_EQ(GameProcess::Run(folder, "prefs set Cash int 5000").exitCode, 0);
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_EQ(Prefs::GetInt("Cash"), 5000);
}

}  // namespace
