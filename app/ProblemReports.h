#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "engine/core/Subsystem.h"
#include "engine/services/ServiceWorker.h"

class FlightRecorder;

// Problem reports carry their replay. While a session is played, its recording (the last ten minutes)
// is written beside the crash log as a report when a component fails, when the player presses F2
// ("report a problem"), and, for a session that was closed abnormally, at the next start: the session
// keeps its recording on disk as it goes, and a normal end removes it. Each report says in one line
// where it is.
class ProblemReports : public Subsystem {
public:
    static constexpr double kSessionFileEverySeconds = 15.0;
    static constexpr double kFailureReportsAtMostEverySeconds = 60.0;

    ProblemReports(FlightRecorder& recorder, std::filesystem::path folder, std::ostream& out);
    ~ProblemReports() override;

    // At start: the recording a session left behind when it did not end normally becomes a report.
    static std::optional<std::filesystem::path> KeepUnfinishedSession(const std::filesystem::path& folder,
                                                                      std::ostream& out);
    // A normal end: the session's recording is not needed any more.
    void SessionEnded();

    // Writes a report of the session so far (compressing it takes a worker thread a moment, so the
    // frame goes on); returns where it goes.
    std::filesystem::path Write(const std::string& why);
    // Waits for the reports and the session file under way (tests, the end of the session).
    void WaitForWrites() { writer_.WaitIdle(); }

    void LateFrame() override;
    void EndFrame() override;

    static std::filesystem::path SessionFile(const std::filesystem::path& folder);

private:
    std::filesystem::path NewReportPath() const;

    FlightRecorder& recorder_;
    std::filesystem::path folder_;
    std::ostream& out_;
    int failuresSeen_ = 0;
    double lastFailureReportAt_ = -1e9;
    double lastSessionWriteAt_ = 0.0;
    ServiceWorker writer_{"problem report writer"};
};
