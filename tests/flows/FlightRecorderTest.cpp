/*
 * Records runs of the real binary, replays them and compares the results byte by byte or by the
 * messages printed. The fixture's folder holds the script, the recording and the recorded run's
 * settings and events; a replay runs in a second folder but reads the recording from the first, so
 * the two sets of results stay apart. Exit code 0 stands for a match, 1 for a replay that departs
 * and 2 for a request that is refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/data/GameData.h"
#include "tests/engine/PrefsTestSupport.h"
#include "tests/flows/GameProcess.h"

namespace fs = std::filesystem;

namespace {

// Ads on, the first level's lesson tapped away, the autopilot flying it to the level-end interstitial
// and the complete panel: start-up, consent, remote values, fills, ad lengths, a tap, the stored coins
// and the analytics events all take part.
constexpr const char* kScript =
    "prefs set LevelSelected int 0\n"
    "start MainGame\n"
    "ads fill\n"
    "wait until pressable \"GOT IT\" within 30\n"
    "press \"GOT IT\"\n"
    "autopilot\n"
    "wait until shown LevelCompleteFailManager.levelCompletePanel within 30\n";

// Every core kept busy by threads that only spin, as another process would keep them.
class BusyCores {
public:
    // hardware_concurrency may return 0 when the count is unknown, and the clamp turns that into 2
    // threads; a 16-core machine gets 4.
    BusyCores() {
        const unsigned n = std::clamp(std::thread::hardware_concurrency(), 2u, 4u);
        for (unsigned i = 0; i < n; ++i)
            threads_.emplace_back([this] {
                // volatile makes each addition a real memory access, so the compiler can't drop
                // the loop's work.
                volatile uint64_t x = 0;
                while (!stop_)
                    x = x + 1;
            });
    }
    // The flag must be set before joining, or the spinning threads would never return.
    ~BusyCores() {
        stop_ = true;
        for (auto& t : threads_)
            t.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

class FlightRecorderTest : public ::testing::Test {
protected:
    FlightRecorderTest() { WriteFileBytes(folder / "script.txt", kScript); }

    // The same command line every time (a recording keeps it): a fixed seed and device clock.
    GameProcess Record(const std::string& shellPrefix = "") {
        // Settings left by an earlier run would give the next one a different start, and the two
        // recordings could then differ for that reason alone.
        for (const char* name : {"prefs.sqlite", "analytics_events.jsonl", "run.h24rec"})
            fs::remove(folder / name);
        return GameProcess::Run(folder,
                                "--headless --seed 7 --device-clock 1767225600 --record '" +
                                    (folder / "run.h24rec") + "' --scenario '" + (folder / "script.txt") +
                                    "'",
                                shellPrefix);
    }
    GameProcess Replay(const TempFolder& into, const std::string& extra = "",
                       const std::string& shellPrefix = "") {
        return GameProcess::Run(into, "--replay '" + (folder / "run.h24rec") + "' " + extra, shellPrefix);
    }
    // Runs the binary again as the settings tool, which overwrites stdout.txt and stderr.txt in
    // that folder; earlier output lives on only in its GameProcess.
    static std::string PrefsList(const TempFolder& f) { return GameProcess::Run(f, "prefs list").out; }

    TempFolder folder;
};

TEST_F(FlightRecorderTest, TheSameRunOnAnIdleAndABusyMachineRecordsTheSameBytes) {
    ASSERT_EQ(Record().exitCode, 0);
    // Read now, because the next Record deletes the file.
    const std::string idle = ReadFileBytes(folder / "run.h24rec");
    std::string busy;
    {
        BusyCores load;
        const GameProcess run = Record();
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        busy = ReadFileBytes(folder / "run.h24rec");
    }
    ASSERT_FALSE(idle.empty());
    // Comparing inside EXPECT_TRUE keeps both whole recordings out of the failure message, which
    // names the first differing byte instead. The four-iterator mismatch also stops at the end of
    // the shorter one.
    EXPECT_TRUE(idle == busy) << "the recordings part at byte "
                              << std::mismatch(idle.begin(), idle.end(), busy.begin(), busy.end()).first -
                                     idle.begin();
}

TEST_F(FlightRecorderTest, AReplayEndsWithTheSameStoredSettingsAndEventsAndVerifiesEverySecond) {
    ASSERT_EQ(Record().exitCode, 0);
    TempFolder replayed;
    const GameProcess replay = Replay(replayed, "--verify");
    ASSERT_EQ(replay.exitCode, 0) << replay.out << replay.err;
    EXPECT_NE(replay.out.find("replay: matches the recording at every one of its"), std::string::npos)
        << replay.out;
    EXPECT_NE(replay.out.find("{\"level\":0,\"result\":\"complete\""), std::string::npos)
        << "the autopilot's own line comes again: " << replay.out;
    const std::string recorded = PrefsList(folder);
    // The completed level's unlock must be there, so the comparison below can't pass on two empty
    // lists.
    EXPECT_NE(recorded.find("LevelLocked\tint\t1"), std::string::npos);
    EXPECT_EQ(PrefsList(replayed), recorded);
    const std::string events = ReadFileBytes(folder / "analytics_events.jsonl");
    EXPECT_NE(events.find("LevelCompleted"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(replayed / "analytics_events.jsonl"), events);
}

TEST_F(FlightRecorderTest, AfterAChangeToTheLevelsVerifyNamesTheFirstFrameAndObjectThatDepart) {
    ASSERT_EQ(GameProcess::Run(folder, "--headless --autopilot --level 1 --seed 3 --record '" +
                                           (folder / "run.h24rec") + "'")
                  .exitCode,
              0);
    TempFolder data;
    // The change is made in a copy, so the game's own data stays as it is for other tests.
    fs::copy(GameData::DefaultFolder(), data / "data", fs::copy_options::recursive);
    const std::string levelsFile = data / "data/levels.json";
    nlohmann::json levels = nlohmann::json::parse(ReadFileBytes(levelsFile));
    levels["levels"][1]["checkPoints"][2]["position"][0] = 1650;  // the third checkpoint, a little west
    WriteFileBytes(levelsFile, levels.dump(1));

    TempFolder replayed;
    // With no semicolon the prefix is an environment assignment for this one command, so only the
    // replay sees the changed data.
    const GameProcess replay = Replay(replayed, "--verify", "HANGAR24_DATA='" + (data / "data") + "' ");
    EXPECT_EQ(replay.exitCode, 1) << replay.out << replay.err;
    EXPECT_NE(replay.out.find("the game data differs from the recording's"), std::string::npos) << replay.out;
    // The space after the 1 keeps frame 10 or 17 from matching.
    EXPECT_NE(replay.out.find("replay: departs from the recording at frame 1 "), std::string::npos)
        << replay.out;
    EXPECT_NE(replay.out.find("first at Level1/CheckPoints/CheckPoint2"), std::string::npos) << replay.out;
}

TEST_F(FlightRecorderTest, ABadRecordingOrReplayRequestIsRefusedWithWhatIsWrong) {
    struct Case {
        const char* recording;  // null: no file at all
        const char* extra;
        const char* says;
    };
    // 9223372036854775807 is the largest signed 64-bit value, so adding even one more frame to it
    // would overflow. In the last row the file is junk as well, yet the complaint expected is the
    // one about the options.
    const Case cases[] = {
        {nullptr, "", "can't replay"},
        {"not a recording\n", "", "line 1: not a hangar24 recording"},
        {"hangar24 recording 1\nstart {}\nend 1\n", "", "line 2: the start line can't be read"},
        {"hangar24 recording 1\nstart {\"args\":[],\"data\":\"\",\"seed\":1,\"clock\":0,\"network\":2,"
         "\"screen\":[1280,720],\"scene\":\"Garage\",\"window\":false,\"prefs\":[]}\n1 d 0.016\n",
         "", "no end line (cut short?)"},
        {"hangar24 recording 1\nstart {\"args\":[\"--frobnicate\"],\"data\":\"\",\"seed\":1,\"clock\":0,"
         "\"network\":2,\"screen\":[1280,720],\"scene\":\"Garage\",\"window\":false,\"prefs\":[]}\nend 1\n",
         "", "the recording's command line"},
        {"hangar24 recording 1\nstart {\"args\":[],\"data\":\"\",\"seed\":1,\"clock\":0,\"network\":2,"
         "\"screen\":[1280,720],\"scene\":\"Garage\",\"window\":false,\"prefs\":[]}\n"
         "9223372036854775807 d 0.016\nend 1\n",
         "", "line 3: the line does not start with a count of frames"},
        {"x", "--level 3", "--replay takes only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        // Removing the file first means a null row really has no recording, whatever row came
        // before it.
        fs::remove(folder / "run.h24rec");
        if (c.recording) WriteFileBytes(folder / "run.h24rec", c.recording);
        TempFolder replayed;
        const GameProcess replay = Replay(replayed, c.extra);
        EXPECT_EQ(replay.exitCode, 2);
        EXPECT_NE(replay.err.find(c.says), std::string::npos) << replay.err;
    }
}

}  // namespace
