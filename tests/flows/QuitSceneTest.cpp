/*
 * Checks that loading QuitScene ends the game and that settings reach the disk. The first test
 * runs the scene inside the test process and inspects a copy of the settings file; the second
 * starts the real executable and goes through its prefs commands. Both use a settings file in a
 * temporary folder.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "content/scenes/GameScenes.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/store/Prefs.h"
#include "game/foundation/PrefKeys.h"
#include "tests/engine/PrefsTestSupport.h"

namespace {

// Returns the game's exit code, or -1 if the shell did not end normally, which no expected code
// equals. The arguments go to the shell as they are, so callers must quote paths themselves;
// outputFile is quoted here and receives both output streams.
int RunGame(const std::string& arguments, const std::string& outputFile) {
    const std::string command =
        std::string("'") + H24_HANGAR24_EXE + "' " + arguments + " >'" + outputFile + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string FirstLine(const std::string& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

TEST(QuitScene, LoadingItEndsTheGameWithTheStoredSettingsOnTheDisk) {
    TempFolder folder;
    const std::string path = folder / "prefs.sqlite";
    ASSERT_TRUE(Prefs::Open(path));
    {
        Runtime rt;
        RegisterGameScenes(rt);
        Prefs::SetInt(PrefKeys::Cash, 777);  // not yet committed: the frame hasn't ended
        rt.LoadSceneNow("QuitScene");
        rt.Step(1.0 / 60);
        EXPECT_TRUE(Application::IsQuitRequested());
        EXPECT_EQ(rt.objectCount(), 1u) << "nothing but the component that ends the game";
    }
    Application::ResetToDefaults();
    // Another reader of the file sees the value: it was committed, not just held in memory.
    TempFolder copy;
    // SQLite in write-ahead mode can keep committed changes in the "-wal" file before they reach
    // the main one, so both are copied. The copy is made before Prefs::Close, so a write done on
    // closing cannot make the check pass.
    for (const char* suffix : {"", "-wal"})
        if (std::filesystem::exists(path + suffix))
            std::filesystem::copy_file(path + suffix, copy / (std::string("prefs.sqlite") + suffix));
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(copy / "prefs.sqlite"));
    EXPECT_EQ(Prefs::GetInt(PrefKeys::Cash), 777);
    Prefs::Close();
}

TEST(QuitScene, TheGameStartedThereExitsWithZeroAndKeepsWhatWasStored) {
    TempFolder folder;
    const std::string prefs = "--prefs '" + (folder / "prefs.sqlite") + "'";
    const std::string out = folder / "out.txt";
    ASSERT_EQ(RunGame(prefs + " prefs set Cash int 4321", out), 0) << FirstLine(out);
    // An hour of game time: ending early is the quit scene's doing.
    EXPECT_EQ(RunGame("--headless --scene QuitScene --quit-after 3600 " + prefs, out), 0) << FirstLine(out);
    ASSERT_EQ(RunGame(prefs + " prefs get Cash", out), 0);
    EXPECT_EQ(FirstLine(out), "4321");
}

}  // namespace
