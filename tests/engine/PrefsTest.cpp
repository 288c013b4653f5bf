/*
 * Checks the settings store from its typed getters and setters down to the file, including what is
 * left after a process is killed. Prefs is process-wide, so the fixtures close it around each
 * test, and a test that needs a file opens it itself. Reopen is the usual proof of persistence: it
 * closes the store, loads the file again and lets the getters show what was really written. The
 * durability tests go further and write from a forked child that dies by SIGKILL, then read the
 * file in the parent.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <variant>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/foundation/PrefKeys.h"
#include "tests/engine/PrefsTestSupport.h"

namespace {

class PrefsTest : public ::testing::Test {
protected:
    // Opens nothing, so a test that never calls Open works on the in-memory store alone.
    void SetUp() override { Prefs::Close(); }
    void TearDown() override { Prefs::Close(); }

    // Close commits what is pending, so a value read afterwards has made the trip through the
    // file. The ASSERT inside only leaves this helper; a test goes on after a failed open, with
    // the failure recorded.
    void Reopen() {
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(path));
    }

    TempFolder folder;
    std::string path = folder / "data/hangar24/prefs.sqlite";  // folders that do not exist yet
};

TEST_F(PrefsTest, AbsentKeysGiveTheirDefaults) {
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_EQ(Prefs::GetInt("Cash"), 0);
    EXPECT_EQ(Prefs::GetInt("Cash", 7), 7);
    EXPECT_EQ(Prefs::GetFloat("SoundVolume"), 0.0f);
    EXPECT_EQ(Prefs::GetFloat("SoundVolume", 0.5f), 0.5f);
    EXPECT_EQ(Prefs::GetString("LastClaim"), "");
    EXPECT_EQ(Prefs::GetString("LastClaim", "never"), "never");
    EXPECT_FALSE(Prefs::HasKey("Cash"));
    EXPECT_TRUE(Prefs::All().empty());
}

TEST_F(PrefsTest, AReadOfAnotherKindGivesTheDefault) {
    Prefs::SetInt("i", 5);
    Prefs::SetFloat("f", 2.5f);
    Prefs::SetString("t", "7");  // a text that looks like a number is still a text
    EXPECT_EQ(Prefs::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(Prefs::GetString("i", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("f", -1), -1);
    EXPECT_EQ(Prefs::GetString("f", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("t", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("t", -1.0f), -1.0f);
    // The reads above gave defaults because of the kind, not because a key was missing, and a
    // mismatched read must not remove the key.
    for (const char* key : {"i", "f", "t"})
        EXPECT_TRUE(Prefs::HasKey(key)) << key;
}

TEST_F(PrefsTest, WritingAKeyReplacesItsKind) {
    ASSERT_TRUE(Prefs::Open(path));
    Prefs::SetInt("k", 3);
    // Puts the int into the file first, so the text has to replace a stored entry and not merely a
    // pending one.
    Prefs::CommitFrame();
    Prefs::SetString("k", "three");
    Reopen();
    EXPECT_EQ(Prefs::GetInt("k", -1), -1);
    EXPECT_EQ(Prefs::GetString("k"), "three");
    ASSERT_EQ(Prefs::All().size(), 1u);
    EXPECT_EQ(Prefs::All()[0].Kind(), PrefsKind::Text);
}

TEST_F(PrefsTest, KeysAreCaseSensitive) {
    Prefs::SetInt("Cash", 10);
    EXPECT_FALSE(Prefs::HasKey("cash"));
    Prefs::SetInt("cash", 20);
    EXPECT_EQ(Prefs::GetInt("Cash"), 10);
    EXPECT_EQ(Prefs::GetInt("cash"), 20);
}

TEST_F(PrefsTest, EveryKindKeepsItsExactValueAcrossARestart) {
    // The values are those a careless round trip would change: the ends of the int range, a float
    // with no exact binary form, negative zero, the smallest denormal and infinity. The text with
    // a zero byte is built with its length, 3, because a plain C string would end after the "a".
    const std::vector<PrefsEntry> entries = {
        {"int.max", INT_MAX},
        {"int.min", INT_MIN},
        {"int.zero", 0},
        {"float.tenth", 0.1f},
        {"float.negative-zero", -0.0f},
        {"float.max", FLT_MAX},
        {"float.smallest", FLT_TRUE_MIN},
        {"float.infinity", INFINITY},
        {"text.empty", std::string()},
        {"text.utf8", std::string("H\xC3\xA4ngar \xE2\x9C\x88")},
        {"text.nul", std::string("a\0b", 3)},
        {"text.long", std::string(100000, 'x')},  // longer than a page of the file
        {"", std::string("an empty key is a key too")},
    };
    ASSERT_TRUE(Prefs::Open(path));
    for (const PrefsEntry& entry : entries) {
        // Calls the setter that matches the type held by the variant; the untaken if constexpr
        // branches are discarded, so each instantiation compiles with just one setter call.
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, int>) Prefs::SetInt(entry.key, value);
                if constexpr (std::is_same_v<T, float>) Prefs::SetFloat(entry.key, value);
                if constexpr (std::is_same_v<T, std::string>) Prefs::SetString(entry.key, value);
            },
            entry.value);
    }
    Prefs::CommitFrame();
    Reopen();
    std::vector<PrefsEntry> expected = entries;
    // The loaded entries are compared by position, so the expected ones are put in key order; the
    // empty key comes first.
    std::sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.key < b.key; });
    const std::vector<PrefsEntry> loaded = Prefs::All();
    ASSERT_EQ(loaded.size(), expected.size());
    for (size_t i = 0; i < loaded.size(); ++i) {
        EXPECT_EQ(loaded[i].key, expected[i].key);
        // A plain == would not do for floats here, since it takes -0.0f and 0.0f as equal.
        EXPECT_TRUE(SamePrefsValue(loaded[i].value, expected[i].value)) << expected[i].key;
    }
}

TEST_F(PrefsTest, IndexedKeysAreThePrefixAndTheDecimalIndex) {
    EXPECT_EQ(PrefKeys::PlaneUnlocked(0), "PlaneUnlocked0");
    EXPECT_EQ(PrefKeys::PlaneUnlocked(11), "PlaneUnlocked11");
    EXPECT_EQ(PrefKeys::PlaneTrialer(3), "PlaneTrialer3");
    EXPECT_EQ(PrefKeys::Acheivement(9), "Acheivement9");
    EXPECT_EQ(PrefKeys::AcheivementClaimed(10), "AcheivementClaimed10");

    // "Acheivement1" and "AcheivementClaimed1" share a prefix but are separate settings.
    Prefs::SetInt(PrefKeys::Acheivement(1), 1);
    // A lookup by prefix would find the 1 just stored under "Acheivement1"; an exact one finds
    // nothing and gives 0. The same goes for PlaneUnlocked1 and PlaneUnlocked11 below.
    EXPECT_EQ(Prefs::GetInt(PrefKeys::AcheivementClaimed(1)), 0);
    Prefs::SetInt(PrefKeys::PlaneUnlocked(1), 1);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::PlaneUnlocked(11)), 0);
}

TEST_F(PrefsTest, TheMirroredRemoteKeysAreDistinctAndKeepTheirKinds) {
    std::set<std::string> seen;
    for (const PrefKeys::MirroredKey& mirrored : PrefKeys::AndroidMirroredKeys) {
        // insert reports false in second when the key was already there, so a key listed twice
        // fails here.
        EXPECT_TRUE(seen.insert(mirrored.key).second) << mirrored.key;
        // Restates by name which keys are numbers, independently of the table: the retry delays,
        // the no_of_times counters and two single keys. A new numeric key outside these patterns
        // has to be added here, or it is expected to be text.
        const bool isNumber = std::string(mirrored.key).find("retry_delay") != std::string::npos ||
                              std::string(mirrored.key).starts_with("no_of_times") ||
                              std::string(mirrored.key) == PrefKeys::maxClickCounterAllowed ||
                              std::string(mirrored.key) == PrefKeys::fullscreen_ad_min_interval;
        EXPECT_EQ(mirrored.kind, isNumber ? PrefsKind::Float : PrefsKind::Text) << mirrored.key;
    }
    EXPECT_FALSE(seen.contains(PrefKeys::store_name));
}

TEST_F(PrefsTest, AFrameWithoutChangesWritesNothing) {
    ASSERT_TRUE(Prefs::Open(path));
    Prefs::SetInt("Cash", 10);
    Prefs::SetFloat("SoundVolume", 0.5f);
    Prefs::CommitFrame();
    // SQLite appends committed pages to the "-wal" file beside the database, so an unchanged size
    // shows that no commit was appended. The first commit has to come before this is called,
    // because file_size throws when the file is absent.
    const auto logSize = [&] { return std::filesystem::file_size(path + "-wal"); };
    const auto committed = logSize();

    // Two kinds of idle frame are covered: this one with no setter call at all, and the next with
    // setters that repeat the stored values.
    Prefs::CommitFrame();
    Prefs::SetInt("Cash", 10);  // the same values again, as a settings panel does every frame
    Prefs::SetFloat("SoundVolume", 0.5f);
    Prefs::CommitFrame();
    EXPECT_EQ(logSize(), committed);

    // Shows that the measurement works: a real change does make the log grow.
    Prefs::SetInt("Cash", 11);
    Prefs::CommitFrame();
    EXPECT_GT(logSize(), committed);
}

TEST_F(PrefsTest, CloseCommitsWritesNotYetCommitted) {
    ASSERT_TRUE(Prefs::Open(path));
    Prefs::SetInt(PrefKeys::HasRewinded, 1);
    // No CommitFrame was called, so the value can only survive if the Close inside Reopen writes
    // it.
    Reopen();
    EXPECT_EQ(Prefs::GetInt(PrefKeys::HasRewinded), 1);
}

TEST_F(PrefsTest, WorksInMemoryBeforeOpenAndKeepsNothingOfIt) {
    Prefs::SetInt("Cash", 50);
    Prefs::CommitFrame();
    EXPECT_EQ(Prefs::GetInt("Cash"), 50);
    EXPECT_FALSE(Prefs::Save()) << "nothing can be saved without a file";
    ASSERT_TRUE(Prefs::Open(path));
    // Open replaces the contents of memory with those of the file, so the 50 is dropped and not
    // merged in. The reopen after it checks that it was not written to the file either.
    EXPECT_FALSE(Prefs::HasKey("Cash"));
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("Cash"));
}

TEST_F(PrefsTest, OpeningAnotherFileReplacesTheOpenStore) {
    const std::string other = folder / "other.sqlite";
    ASSERT_TRUE(Prefs::Open(path));
    Prefs::SetInt("Cash", 1);
    // Opened without a Close in between, so Open itself has to commit the pending Cash value to
    // the first file before switching.
    ASSERT_TRUE(Prefs::Open(other));
    EXPECT_FALSE(Prefs::HasKey("Cash"));
    Prefs::SetInt("Cash", 2);
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_EQ(Prefs::GetInt("Cash"), 1) << "the first store got its write before it was replaced";
    ASSERT_TRUE(Prefs::Open(other));
    EXPECT_EQ(Prefs::GetInt("Cash"), 2);
}

TEST_F(PrefsTest, NotANumberIsRefusedAndTheOldValueKept) {
    LogCapture log;
    Prefs::SetFloat("MusicVolume", 0.5f);
    // The earlier value must stay readable, and the refusal must be logged once with the key's
    // name.
    Prefs::SetFloat("MusicVolume", NAN);
    EXPECT_EQ(Prefs::GetFloat("MusicVolume"), 0.5f);
    EXPECT_EQ(log.Count("refused to store a float that is not a number under \"MusicVolume\""), 1);
}

TEST(PrefsDefaultPath, FollowsTheXdgDataFolder) {
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied before the first setenv, since the pointers from getenv may not stay valid once the
    // environment changes.
    const std::string savedData = oldData ? oldData : "", savedHome = oldHome ? oldHome : "";

    setenv("HOME", "/home/pilot", 1);
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(Prefs::DefaultPath(), "/data/xdg/hangar24/prefs.sqlite");
    // An empty variable counts as unset, so the path falls back to the one under HOME.
    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(Prefs::DefaultPath(), "/home/pilot/.local/share/hangar24/prefs.sqlite");
    setenv("XDG_DATA_HOME", "relative/dir", 1);  // ignored, as the XDG rules say
    EXPECT_EQ(Prefs::DefaultPath(), "/home/pilot/.local/share/hangar24/prefs.sqlite");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Prefs::DefaultPath(), "/home/pilot/.local/share/hangar24/prefs.sqlite");

    // The old pointers are only tested for null here, never read. That keeps a variable that was
    // unset apart from one that was set but empty.
    oldData ? setenv("XDG_DATA_HOME", savedData.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    oldHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

// --- Durability: a commit that has returned survives the process being killed.

class PrefsDurabilityTest : public PrefsTest {
protected:
    // Runs body in a child process, which reports progress through the pipe; returns its wait status.
    template <typename Body>
    pid_t StartChild(int& readEnd, Body body) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        // Only the child enters this branch. It leaves through _exit so that it never returns into
        // the test runner, and so that no exit handlers or static destructors run on its copy of
        // the parent's state.
        if (pid == 0) {
            close(fds[0]);
            body(fds[1]);
            _exit(0);
        }
        // The parent must give up its copy of the write end; otherwise read would never report end
        // of file after the child dies, and the test could hang.
        close(fds[1]);
        readEnd = fds[0];
        return pid;
    }

    // Returns the raw wait status, to be taken apart with WIFSIGNALED and WTERMSIG, and reaps the
    // child so that it is gone before the file is opened again.
    static int WaitFor(pid_t pid) {
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    }
};

TEST_F(PrefsDurabilityTest, EveryWriteOfACommittedFrameSurvivesSigkillRightAfter) {
    ASSERT_TRUE(Prefs::Open(path));
    Prefs::SetInt("Before", 1);
    Prefs::CommitFrame();
    Prefs::Close();  // one process owns the file at a time: the child takes it over

    int readEnd = -1;
    const pid_t child = StartChild(readEnd, [&](int) {
        // Exit code 3 ends up in the status the parent prints, which tells a failed open from a
        // kill.
        if (!Prefs::Open(path)) _exit(3);
        Prefs::SetInt(PrefKeys::Cash, 1250);
        Prefs::SetInt(PrefKeys::PlaneUnlocked(4), 1);
        Prefs::SetFloat(PrefKeys::SoundVolume, 0.7f);
        Prefs::SetString(PrefKeys::LastClaim, "1767225600");
        Prefs::CommitFrame();
        Prefs::SetInt(PrefKeys::LevelLocked, 9);  // a second frame
        Prefs::CommitFrame();
        // SIGKILL can't be caught, so no Close and no destructor gets to run; whatever the parent
        // finds was written by CommitFrame itself.
        raise(SIGKILL);
    });
    close(readEnd);
    const int status = WaitFor(child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    Reopen();
    EXPECT_EQ(Prefs::GetInt("Before"), 1);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::Cash), 1250);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::PlaneUnlocked(4)), 1);
    EXPECT_EQ(Prefs::GetFloat(PrefKeys::SoundVolume), 0.7f);
    EXPECT_EQ(Prefs::GetString(PrefKeys::LastClaim), "1767225600");
    EXPECT_EQ(Prefs::GetInt(PrefKeys::LevelLocked), 9);
}

TEST_F(PrefsDurabilityTest, AKillAtAnyMomentLeavesWholeFramesOnly) {
    constexpr int kKeys = 10;
    int readEnd = -1;
    const pid_t child = StartChild(readEnd, [&](int writeEnd) {
        if (!Prefs::Open(path)) _exit(3);
        // Each frame writes its own number to all ten keys, so a half-written frame would show up
        // as keys holding different numbers.
        for (int frame = 1;; ++frame) {
            for (int k = 0; k < kKeys; ++k)
                Prefs::SetInt("Key" + std::to_string(k), frame);
            Prefs::CommitFrame();
            // Sent only after CommitFrame has returned, so a number the parent reads stands for a
            // frame that must survive.
            if (write(writeEnd, &frame, sizeof frame) != sizeof frame) _exit(4);
        }
    });
    int lastReported = 0;
    // Waits for 200 reported frames so that the kill lands in steady writing. A child that dies
    // early closes the pipe, read then returns 0 and the loop ends; the check on lastReported
    // below catches that.
    while (lastReported < 200 && read(readEnd, &lastReported, sizeof lastReported) == sizeof lastReported) {
    }
    // Comes before the read end is closed, because a child still writing to a pipe without a
    // reader would be ended by SIGPIPE instead.
    kill(child, SIGKILL);  // somewhere inside a later frame
    close(readEnd);
    const int status = WaitFor(child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child status " << status;
    ASSERT_GE(lastReported, 200);

    Reopen();
    const int frame = Prefs::GetInt("Key0");
    // May be higher than the last report: the child runs on after the parent stops reading, so 200
    // reported and 237 stored is fine, but 199 stored is a loss.
    EXPECT_GE(frame, lastReported) << "a frame reported as committed was lost";
    for (int k = 1; k < kKeys; ++k)
        EXPECT_EQ(Prefs::GetInt("Key" + std::to_string(k)), frame) << k;
}

}  // namespace
