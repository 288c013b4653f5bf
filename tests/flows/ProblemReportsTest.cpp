/*
 * Checks when a session's recording becomes a report file: on F2, on a failing component, and at
 * the start after a session that did not end normally. The fixture steps a bare Runtime with a
 * FlightRecorder and a ProblemReports that draws on it. The tests feed input or frames, then look
 * at the files in a temporary folder and at the text written to the streams.
 */
#include "app/ProblemReports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "app/FlightRecorder.h"
#include "app/FlightRecording.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/InputSystem.h"
#include "tests/engine/PrefsTestSupport.h"

namespace fs = std::filesystem;

namespace {

// Throws on each update, so a single object gives one failure per frame.
struct Failing : Behaviour {
    void Update() override { throw std::runtime_error("a broken component"); }
};

class ProblemReportsTest : public ::testing::Test {
protected:
    // The recorder comes first because ProblemReports is built with a reference to it. The runtime
    // takes ownership of both, so the raw pointers are fetched before the moves.
    ProblemReportsTest() {
        auto made = std::make_unique<FlightRecorder>(rt, true);
        recorder = made.get();
        rt.AddSubsystem(std::move(made));
        auto r = std::make_unique<ProblemReports>(*recorder, folder.path(), out);
        reports = r.get();
        rt.AddSubsystem(std::move(r));
        recorder->Begin({}, "data", "Garage", true);
    }

    // Waits for pending writes first, as a listing made earlier could miss a report still being
    // written.
    std::vector<fs::path> Reports() const {
        reports->WaitForWrites();
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            if (entry.path().filename().string().starts_with("report-")) found.push_back(entry.path());
        return found;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.Step(1.0 / 60.0);
    }

    // The folder and the stream are declared before the runtime, so they outlive the subsystems
    // that were given them.
    TempFolder folder;
    std::ostringstream out;
    Runtime rt;
    InputSystem& input = rt.Get<InputSystem>();
    FlightRecorder* recorder = nullptr;
    ProblemReports* reports = nullptr;
};

TEST_F(ProblemReportsTest, F2WritesTheSessionsRecordingBesideTheCrashLogAndSaysWhere) {
    // 30 frames and the one that handles the key make the 31 expected as endFrame.
    Frames(30);
    input.FeedKey("F2", true);
    Frames(1);
    const auto written = Reports();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_NE(
        out.str().find("problem reported (F2); the recording of this session is in " + written[0].string()),
        std::string::npos)
        << out.str();
    std::string error;
    const auto recording = FlightRecording::ReadFrom(written[0].string(), &error);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(recording->endFrame, 31);
}

TEST_F(ProblemReportsTest, AFailingComponentWritesOneReportAMinuteHoweverOftenItFails) {
    rt.CreateObject("broken")->AddComponent<Failing>();
    // 1800 failures in 30 seconds give one report. 31 seconds more bring the total to 61, past the
    // minute, and so a second one.
    Frames(60 * 30);
    EXPECT_EQ(Reports().size(), 1u);
    Frames(60 * 31);
    EXPECT_EQ(Reports().size(), 2u);
    EXPECT_NE(out.str().find("a part of the game failed"), std::string::npos);
}

TEST_F(ProblemReportsTest, ASessionThatDidNotEndNormallyBecomesAReportAtTheNextStart) {
    Frames(60 * 20);  // the session's recording is on disk by now
    reports->WaitForWrites();
    ASSERT_TRUE(fs::exists(ProblemReports::SessionFile(folder.path())));
    std::ostringstream next;
    const auto kept = ProblemReports::KeepUnfinishedSession(folder.path(), next);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(fs::exists(ProblemReports::SessionFile(folder.path())));
    EXPECT_NE(next.str().find("the last session did not end normally; its recording is in " + kept->string()),
              std::string::npos);
    std::string error;
    EXPECT_TRUE(FlightRecording::ReadFrom(kept->string(), &error)) << error;

    // The same session runs on, long enough to be stored again before it ends normally.
    Frames(60 * 20);
    reports->SessionEnded();  // a normal end leaves nothing for the next start
    EXPECT_FALSE(ProblemReports::KeepUnfinishedSession(folder.path(), next));
}

TEST_F(ProblemReportsTest, ASessionKeepsOnlyItsLastTenMinutes) {
    // Twelve minutes at 60 frames a second are 43200 frames. The span kept must reach the bound
    // and may exceed it by up to 61 seconds, so old frames need not be dropped one by one.
    Frames(60 * 60 * 12);
    const FlightRecording kept = recorder->Recording();
    const double seconds = static_cast<double>(kept.endFrame - kept.firstFrame) / 60.0;
    EXPECT_GE(seconds, FlightRecorder::kBoundedSeconds);
    EXPECT_LE(seconds, FlightRecorder::kBoundedSeconds + 61.0);
    EXPECT_GE(kept.events.front().frame, kept.firstFrame);
}

}  // namespace
