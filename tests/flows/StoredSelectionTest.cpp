/*
 * Checks how the game treats plane and level choices outside the valid range. A bad command line
 * option is refused with exit code 2, while a bad stored value is replaced and the game still
 * runs. Both tests start the game as a child process and then open its settings file to see what
 * was kept.
 */
#include <gtest/gtest.h>

#include "engine/store/Prefs.h"
#include "game/foundation/PrefKeys.h"
#include "tests/flows/GameProcess.h"

namespace {

TEST(StoredSelection, APlaneOptionOutsideThePlanesIsRefusedLikeALevel) {
    TempFolder folder;
    const GameProcess run = GameProcess::Run(folder, "--headless --quit-after 0.1 --plane 12");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "hangar24: --plane needs a plane index from 0 to 11, got '12'\n");
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(folder / "prefs.sqlite"));
    EXPECT_FALSE(Prefs::HasKey(PrefKeys::PlaneSelected)) << "nothing bad is stored";
    Prefs::Close();
}

// A damaged value would leave an empty scene at every start: it is replaced once, with one line.
TEST(StoredSelection, AStoredLevelOrPlaneOutOfRangeIsReplacedWithOneLine) {
    struct Case {
        const char* key;
        int stored, replaced;
        const char* said;
    };
    for (const Case& c :
         {Case{PrefKeys::PlaneSelected, 57, 0, "the stored plane 57 is not a plane of this game"},
          Case{PrefKeys::LevelSelected, -3, 6, "the stored level -3 is not a level of this game"}}) {
        SCOPED_TRACE(c.key);
        TempFolder folder;
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(folder / "prefs.sqlite"));
        // The level case expects this same number: a stored level of -3 becomes 6, while a stored
        // plane of 57 becomes 0.
        Prefs::SetInt(PrefKeys::LevelLocked, 6);
        Prefs::SetInt(c.key, c.stored);
        // The game refuses a settings file that another process holds open, so it is closed before
        // the launch and reopened afterwards.
        Prefs::Close();
        const GameProcess run = GameProcess::Run(folder, "--headless --quit-after 0.5");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        ASSERT_TRUE(Prefs::Open(folder / "prefs.sqlite"));
        EXPECT_EQ(Prefs::GetInt(c.key), c.replaced);
        Prefs::Close();
    }
}

}  // namespace
