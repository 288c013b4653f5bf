#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "engine/core/Subsystem.h"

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

    // At start: the recording a session left behind when it did not end normally becomes a report.
    static std::optional<std::filesystem::path> KeepUnfinishedSession(const std::filesystem::path& folder,
                                                                      std::ostream& out);
    // A normal end: the session's recording is not needed any more.
    void SessionEnded();

    // Writes a report now; empty when it could not be written (said in the line instead).
    std::optional<std::filesystem::path> Write(const std::string& why);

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
};
