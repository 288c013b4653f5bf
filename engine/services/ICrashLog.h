#pragma once
#include <string>
#include <vector>

// The crash-log service: breadcrumb lines sent along with a crash report. Besides the lines logged
// here, it keeps every error line of the game's log (the error boundary's reports among them).
class ICrashLog {
public:
    virtual ~ICrashLog() = default;

    virtual void Log(const std::string& line) = 0;
    // The most recent lines, oldest first.
    virtual std::vector<std::string> Breadcrumbs() const = 0;
    virtual void SetReportUncaughtExceptionsAsFatal(bool fatal) = 0;
    virtual bool ReportsUncaughtExceptionsAsFatal() const = 0;
};
