/*
 * Checks that one running game owns its settings file. The test process opens the file through
 * Prefs and so plays the running game, while GameProcess::Run starts a second process on the same
 * folder. That process is judged by its exit code and its printed text. The owner then closes and
 * reopens the file, to see what was left in it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/store/Prefs.h"
#include "tests/flows/GameProcess.h"

namespace {

class PrefsOwnerTest : public ::testing::Test {
protected:
    // Prefs is one store per process, so whatever an earlier test left open is closed first.
    // CommitFrame stores the 2750, so that another process can read it.
    void SetUp() override {
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(path));
        Prefs::SetInt("Cash", 2750);
        Prefs::CommitFrame();
    }
    void TearDown() override { Prefs::Close(); }

    // The folder must be declared before path, whose initialiser uses it. TearDown closes the
    // store before the folder is destroyed.
    TempFolder folder;
    std::string path = folder / "prefs.sqlite";
};

TEST_F(PrefsOwnerTest, ASecondGameSaysWhichFileIsInUseAndExits1) {
    const GameProcess second = GameProcess::Run(folder, "--headless --quit-after 1");
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_EQ(second.err, "hangar24: " + path +
                              " is in use by another running game; close it first or pick another file with "
                              "--prefs\n");
    // A fresh open shows what the file holds after the second process has exited.
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_EQ(Prefs::GetInt("Cash"), 2750) << "the owner's progress stands";
}

TEST_F(PrefsOwnerTest, ThePrefsToolReadsWhileTheGameRunsButRefusesToWrite) {
    // The fixture still has the file open here, so the read has to work beside an owner.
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

// Another name for the same file is the same file: a symlink or a hard link to the settings the game has
// open neither starts a second game beside it nor lets the prefs tool write.
TEST_F(PrefsOwnerTest, AnotherNameForTheOwnedFileIsTheSameFile) {
    struct Case {
        const char* name;
        void (*link)(const std::string& target, const std::string& name);
    };
    const Case cases[] = {
        {"a symlink",
         [](const std::string& t, const std::string& n) { std::filesystem::create_symlink(t, n); }},
        {"a hard link",
         [](const std::string& t, const std::string& n) { std::filesystem::create_hard_link(t, n); }},
    };
    // Each link gets a folder of its own and carries the usual file name there, so the second
    // process reaches the owned file by a path that differs from the owner's.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder other;
        c.link(path, other / "prefs.sqlite");
        const GameProcess second = GameProcess::Run(other, "--headless --quit-after 1");
        EXPECT_EQ(second.exitCode, 1);
        EXPECT_NE(second.err.find("is in use by another running game"), std::string::npos) << second.err;
        const GameProcess set = GameProcess::Run(other, "prefs set Cash int 5000");
        EXPECT_EQ(set.exitCode, 1);
        EXPECT_NE(set.err.find("close it before changing stored settings"), std::string::npos) << set.err;
    }
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_EQ(Prefs::GetInt("Cash"), 2750) << "the owner's progress stands";
}

}  // namespace
