#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/BreadcrumbRing.h"
#include "engine/services/CrashLogSink.h"
#include "engine/services/SandboxAnalytics.h"
#include "engine/store/Prefs.h"
#include "tests/engine/PrefsTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Runs body in a forked child where no file may grow past limitBytes, as on a disk that fills up; the
// child's stderr goes to stderrPath. Gives back the child's exit code (-1 when it did not exit).
int OnAFullDisk(rlim_t limitBytes, const std::string& stderrPath, const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (!std::freopen(stderrPath.c_str(), "w", stderr)) _exit(90);
        std::setvbuf(stderr, nullptr, _IONBF, 0);  // as the game's stderr is: _exit flushes nothing
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{limitBytes, limitBytes};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(91);
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every line of the file is whole; the last one ends with a line break.
bool NoTornLine(const std::string& text, bool asJson) {
    if (!text.empty() && text.back() != '\n') return false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (asJson && !nlohmann::json::accept(line)) return false;
    return true;
}

// The analytics file and the crash log stop at their last whole line when the disk fills up, and each
// says once, with the reason, that it no longer writes.
TEST(FullDiskTest, TheEventAndCrashLogsKeepNoTornLineAndSayTheyStopped) {
    TempFolder folder;
    const std::string err = folder / "stderr.txt";
    const int analytics = OnAFullDisk(1000, err, [&] {
        LogCapture log;
        SandboxAnalytics events{SandboxAnalyticsProfile{}};
        events.SetOutputFolder(folder.path());
        for (int i = 0; i < 100; ++i)
            events.LogEvent("LevelProgression",
                            {{"level", std::string("LevelStarted_") + std::to_string(i)}});
        int said = 0;
        for (const LogLine& line : log.Lines())
            said += line.text.find("events cannot be written") != std::string::npos &&
                    line.text.find("File too large") != std::string::npos;
        return said == 1 ? 0 : 10;
    });
    EXPECT_EQ(analytics, 0) << "10: not said once, with the reason";
    const std::string events = ReadFileBytes(folder / "analytics_events.jsonl");
    EXPECT_GT(events.size(), 0u);
    EXPECT_TRUE(NoTornLine(events, true)) << events;

    const int crash = OnAFullDisk(1000, err, [&] {
        CrashLogSink sink(std::make_shared<BreadcrumbRing>(10));
        sink.SetFilePath(folder / "crash_log.txt");
        for (int i = 0; i < 100; ++i)
            sink.Record("breadcrumb", "the level set-up found no plane " + std::to_string(i));
        return 0;
    });
    EXPECT_EQ(crash, 0);
    const std::string crashLog = ReadFileBytes(folder / "crash_log.txt");
    EXPECT_GT(crashLog.size(), 0u);
    EXPECT_TRUE(NoTornLine(crashLog, false)) << crashLog;
    EXPECT_EQ(ReadFileBytes(err), "[error] services: the crash log cannot be written to '" +
                                      (folder / "crash_log.txt") + "' (File too large)\n");
}

// A damaged settings file whose copy cannot be made on a full disk leaves no empty or partial copy
// beside it, and stays as it was.
TEST(FullDiskTest, ADamagedFileThatCannotBeCopiedAsideLeavesNoCopy) {
    Prefs::Close();
    TempFolder folder;
    const std::string path = folder / "prefs.sqlite";
    ASSERT_TRUE(Prefs::Open(path));
    Prefs::SetInt("Cash", 640);
    Prefs::SetString("Odd", "x");
    for (int i = 0; i < 300; ++i)  // a file larger than the room left, which still holds SQLite's index
        Prefs::SetString("Note" + std::to_string(i), std::string(300, 'n'));
    Prefs::Close();
    std::string bytes = ReadFileBytes(path);
    const size_t at = bytes.find("Oddtextx");
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, 8, "Oddjunkx");
    WriteFileBytes(path, bytes);

    ASSERT_GT(bytes.size(), 80000u);
    const int status = OnAFullDisk(40000, folder / "stderr.txt", [&] {
        LogCapture log;
        if (Prefs::Open(path)) return 10;
        if (Prefs::GetInt("Cash") != 640) return 11;
        return 0;
    });
    EXPECT_EQ(status, 0) << "10 opened for writing, 11 not recovered";
    for (const auto& item : fs::directory_iterator(folder.path()))
        EXPECT_EQ(item.path().filename().string().find(".damaged-"), std::string::npos) << item.path();
    EXPECT_EQ(ReadFileBytes(path), bytes);
}

}  // namespace
