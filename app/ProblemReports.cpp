/*
 * Saves recordings of the session as files, from the game loop's hooks and through one worker.
 * LateFrame answers the F2 key; EndFrame watches the count of failures and refreshes the session
 * file at intervals. Both do nothing until the recorder has begun. KeepUnfinishedSession has to
 * run before a new session writes its own file, since both use the same name in the folder.
 * SessionEnded removes that file, so finding it at a start means the last session never got that
 * far.
 */
#include "app/ProblemReports.h"

#include <ostream>

#include "app/FlightRecorder.h"
#include "engine/core/ErrorBoundary.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/DeviceClock.h"
#include "engine/services/Services.h"
#include "engine/ui/InputSystem.h"

namespace {

void Tell(std::ostream& out, const std::string& line) {
    // endl flushes, so the line is out even if the process dies soon after.
    out << "hangar24: " << line << std::endl;
    Log::Info("problem report", line);
}

}  // namespace

ProblemReports::ProblemReports(FlightRecorder& recorder, std::filesystem::path folder, std::ostream& out)
    : recorder_(recorder),
      folder_(std::move(folder)),
      out_(out),
      failuresSeen_(ErrorBoundary::ReportedCount()) {}

std::filesystem::path ProblemReports::SessionFile(const std::filesystem::path& folder) {
    return folder / "session.h24rec";
}

std::filesystem::path ProblemReports::NewReportPath() const {
    const std::string stem = "report-" + std::to_string(DeviceClock::Now());
    std::filesystem::path path = folder_ / (stem + ".h24rec");
    std::error_code ec;
    // Numbers a name already on disk: if report-100.h24rec exists, report-100-2.h24rec is tried
    // next. With an error code given, exists() returns false on failure, which ends the loop.
    for (int n = 2; std::filesystem::exists(path, ec); ++n)
        path = folder_ / (stem + "-" + std::to_string(n) + ".h24rec");
    return path;
}

std::optional<std::filesystem::path> ProblemReports::KeepUnfinishedSession(
    const std::filesystem::path& folder, std::ostream& out) {
    const std::filesystem::path session = SessionFile(folder);
    std::error_code ec;
    // A missing file, the usual case after a normal end, is not an error and prints nothing.
    if (!std::filesystem::is_regular_file(session, ec)) return std::nullopt;
    const std::string stem = "report-" + std::to_string(DeviceClock::Now()) + "-unfinished";
    std::filesystem::path report = folder / (stem + ".h24rec");
    for (int n = 2; std::filesystem::exists(report, ec); ++n)
        report = folder / (stem + "-" + std::to_string(n) + ".h24rec");
    // A rename within one folder moves no data, and it frees the session file's name for the new
    // session.
    std::filesystem::rename(session, report, ec);
    if (ec) {
        out << "hangar24: the last session did not end normally, but its recording can't be kept ("
            << ec.message() << ")" << std::endl;
        return std::nullopt;
    }
    out << "hangar24: the last session did not end normally; its recording is in " << report.string()
        << " (hangar24 --replay FILE plays it)" << std::endl;
    return report;
}

ProblemReports::~ProblemReports() {
    writer_.WaitIdle();  // a report asked for just before the end is still written
}

void ProblemReports::SessionEnded() {
    // A session file still being written would otherwise reappear after the removal.
    writer_.WaitIdle();
    std::error_code ignored;
    std::filesystem::remove(SessionFile(folder_), ignored);
}

std::filesystem::path ProblemReports::Write(const std::string& why) {
    const std::filesystem::path path = NewReportPath();
    // Said at once, beside the crash log's own lines; the file follows from the worker.
    const std::string line = why + "; the recording of this session is in " + path.string();
    Services::CrashLog().Log(line);
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // The job holds its own recording object, taken now, so the report ends at this moment however
    // late the worker gets to it. The stream is held by reference and must outlive the worker.
    writer_.Submit([recording = recorder_.Recording(), path, line, &out = out_] {
        std::string error;
        if (recording.WriteTo(path.string(), &error))
            Tell(out, line);
        else
            Tell(out, "a problem report can't be written (" + error + ")");
    });
    return path;
}

void ProblemReports::LateFrame() {
    if (!recorder_.begun()) return;
    if (InputSystem::Current().GetKeyDown("F2")) Write("problem reported (F2)");
}

void ProblemReports::EndFrame() {
    if (!recorder_.begun()) return;
    const int failures = ErrorBoundary::ReportedCount();
    if (failures > failuresSeen_) {
        // Updated even when the time limit holds the report back, so that failure causes none
        // later. Failures at 100, 130 and 161 seconds give reports at 100 and 161.
        failuresSeen_ = failures;
        if (Time::unscaledTime - lastFailureReportAt_ >= kFailureReportsAtMostEverySeconds) {
            lastFailureReportAt_ = Time::unscaledTime;
            Write("a part of the game failed (see the crash log)");
        }
    }
    // Unscaled time keeps counting while the game is paused. The last write starts at 0, so the
    // first file is due at 15 seconds.
    if (Time::unscaledTime - lastSessionWriteAt_ >= kSessionFileEverySeconds) {
        lastSessionWriteAt_ = Time::unscaledTime;
        std::error_code ec;
        std::filesystem::create_directories(folder_, ec);
        writer_.Submit([recording = recorder_.Recording(), path = SessionFile(folder_)] {
            std::string ignored;
            recording.WriteTo(path.string(), &ignored);
        });
    }
}
