#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsRecovery.h"
#include "tests/engine/PrefsTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Runs body in a forked child and gives back how it ended.
int InChild(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

class PrefsRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::Close(); }
    void TearDown() override {
        Prefs::Close();
        PrefsRecovery::betweenSteps = nullptr;
        chmod(folder.path().c_str(), 0700);
    }

    // A settings file whose "Odd" row has a kind no reader knows: Cash and Pilot can be recovered.
    std::string WriteDamagedFile() {
        EXPECT_TRUE(Prefs::Open(path));
        Prefs::SetInt("Cash", 640);
        Prefs::SetString("Odd", "x");
        Prefs::SetString("Pilot", "Ace");
        Prefs::Close();
        std::string bytes = ReadFileBytes(path);
        const size_t at = bytes.find("Oddtextx");
        EXPECT_NE(at, std::string::npos);
        bytes.replace(at, 8, "Oddjunkx");
        WriteFileBytes(path, bytes);
        return bytes;
    }

    bool SomeAsideHolds(const std::string& bytes, const char* suffix = "") const {
        for (const auto& item : fs::directory_iterator(folder.path())) {
            const std::string name = item.path().filename().string();
            if (name.starts_with("prefs.sqlite.damaged-") && name.ends_with(suffix) &&
                (std::strlen(suffix) > 0 || !name.ends_with("-wal")) && ReadFileBytes(item.path()) == bytes)
                return true;
        }
        return false;
    }

    TempFolder folder;
    std::string path = folder / "prefs.sqlite";
};

// A kill between any two steps of the recovery loses neither the original bytes nor what was recovered.
TEST_F(PrefsRecoveryTest, AKillAtAnyStepOfTheRecoveryLosesNothing) {
    for (const char* step :
         {"kept aside", "recovered written", "recovered complete", "damaged log removed", "swapped in"}) {
        SCOPED_TRACE(step);
        for (const auto& item : fs::directory_iterator(folder.path()))
            fs::remove(item.path());
        const std::string damaged = WriteDamagedFile();
        const int status = InChild([&] {
            PrefsRecovery::betweenSteps = [&](const char* now) {
                if (std::strcmp(now, step) == 0) raise(SIGKILL);
            };
            Prefs::Open(path);
            return 0;
        });
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        ASSERT_TRUE(Prefs::Open(path));
        EXPECT_EQ(Prefs::GetInt("Cash"), 640);
        EXPECT_EQ(Prefs::GetString("Pilot"), "Ace");
        EXPECT_TRUE(SomeAsideHolds(damaged)) << "the damaged file is kept byte for byte";
        Prefs::Close();
        EXPECT_FALSE(fs::exists(path + ".recovering"));
        EXPECT_FALSE(fs::exists(path + ".recovered"));
    }
}

// A damaged file with a write-ahead log beside it: opening it through SQLite would fold the log into it,
// so the copy kept aside would not be what the player had.
TEST_F(PrefsRecoveryTest, ADamagedFileAndItsLogAreKeptAsideExactlyAsTheyWere) {
    ASSERT_TRUE(Prefs::Open(path));
    for (int i = 0; i < 3000; ++i)
        Prefs::SetInt("Key" + std::to_string(i), i);
    Prefs::Close();
    const int status = InChild([&] {  // a last frame committed to the log, then the process dies
        if (!Prefs::Open(path)) return 1;
        Prefs::SetInt("Key0", -1);
        Prefs::CommitFrame();
        raise(SIGKILL);
        return 2;
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    std::string file = ReadFileBytes(path);
    const std::string log = ReadFileBytes(path + "-wal");
    ASSERT_FALSE(log.empty());
    const size_t pageSize = 4096;
    ASSERT_GT(file.size(), 12 * pageSize);
    for (size_t i = 0; i < pageSize; ++i)
        file[8 * pageSize + i] = char(0xA5);  // a page the last frame did not touch
    WriteFileBytes(path, file);

    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_TRUE(SomeAsideHolds(file)) << "the damaged file, byte for byte";
    EXPECT_TRUE(SomeAsideHolds(log, "-wal")) << "and its log";
    EXPECT_EQ(Prefs::GetInt("Key0"), -1) << "the last committed frame is among what was recovered";
    EXPECT_GT(Prefs::All().size(), 2500u);
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_EQ(Prefs::GetInt("Key0"), -1) << "the fresh file never replays the damaged file's log";
}

// Read-only places, seen by a player who may not write there (root may write anywhere, so the child
// gives that up first).
struct ReadOnlyCase {
    const char* name;
    mode_t folderMode, fileMode;
};

TEST_F(PrefsRecoveryTest, AReadOnlyFileOrFolderIsReadAndSaysProgressIsNotKept) {
    for (const ReadOnlyCase& c :
         {ReadOnlyCase{"read-only folder", 0555, 0644}, ReadOnlyCase{"read-only file", 0777, 0444}}) {
        SCOPED_TRACE(c.name);
        chmod(folder.path().c_str(), 0700);
        for (const auto& item : fs::directory_iterator(folder.path()))
            fs::remove(item.path());
        ASSERT_TRUE(Prefs::Open(path));
        Prefs::SetInt("Cash", 2750);
        Prefs::Close();
        chmod(path.c_str(), c.fileMode);
        chmod(folder.path().c_str(), c.folderMode);
        const int status = InChild([&] {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 10;
            LogCapture log;
            if (Prefs::Open(path)) return 11;
            if (Prefs::GetInt("Cash") != 2750) return 12;
            int plain = 0;
            for (const LogLine& line : log.Lines())
                plain += line.text.find("progress is not being kept") != std::string::npos;
            if (plain != 1) return 13;
            Prefs::SetInt("Cash", 1);
            Prefs::CommitFrame();  // nothing to write to, and no crash
            return 0;
        });
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0)
            << "10 setuid, 11 opened for writing, 12 not read, 13 no plain line";
        chmod(folder.path().c_str(), 0700);
        ASSERT_TRUE(Prefs::Open(path));
        EXPECT_EQ(Prefs::GetInt("Cash"), 2750);
        Prefs::Close();
    }
}

// A disk that is full at launch leaves SQLite no room for its shared-memory file, though the settings
// themselves are intact: they are read as a read-only file is, and the player is told progress is not kept.
TEST_F(PrefsRecoveryTest, AFullDiskAtLaunchIsReadAndSaysProgressIsNotKept) {
    ASSERT_TRUE(Prefs::Open(path));
    Prefs::SetInt("Cash", 2750);
    Prefs::Close();
    ASSERT_FALSE(fs::exists(path + "-shm"));
    const int status = InChild([&] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit full{0, 0};  // every write that would grow a file fails, as on a full disk
        if (setrlimit(RLIMIT_FSIZE, &full) != 0) return 10;
        LogCapture log;
        if (Prefs::Open(path)) return 11;
        if (Prefs::GetInt("Cash") != 2750) return 12;
        int plain = 0;
        for (const LogLine& line : log.Lines())
            plain += line.text.find("progress is not being kept") != std::string::npos;
        if (plain != 1) return 13;
        Prefs::SetInt("Cash", 1);
        Prefs::CommitFrame();
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 setrlimit, 11 opened for writing, 12 not read, 13 no plain line";
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_EQ(Prefs::GetInt("Cash"), 2750);
}

}  // namespace
