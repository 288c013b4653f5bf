#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/BreadcrumbRing.h"
#include "engine/services/CrashLogSink.h"
#include "engine/services/ICrashLog.h"
#include "engine/services/SandboxCrashLogProfile.h"

// The sandbox crash log: a ring of the last breadcrumbs (lines logged here and every error line of
// the game's log) and, once a data folder is given, a file in it. Its log sink is registered for as
// long as it lives.
class SandboxCrashLog final : public ICrashLog {
public:
    explicit SandboxCrashLog(SandboxCrashLogProfile profile);
    ~SandboxCrashLog() override;
    SandboxCrashLog(const SandboxCrashLog&) = delete;
    SandboxCrashLog& operator=(const SandboxCrashLog&) = delete;

    void Log(const std::string& line) override;
    std::vector<std::string> Breadcrumbs() const override { return ring_->Lines(); }
    void SetReportUncaughtExceptionsAsFatal(bool fatal) override { fatal_ = fatal; }
    bool ReportsUncaughtExceptionsAsFatal() const override { return fatal_; }

    // Empty: memory only.
    void SetOutputFolder(const std::string& folder);
    std::string filePath() const { return sink_->filePath(); }
    size_t capacity() const { return ring_->capacity(); }

private:
    SandboxCrashLogProfile profile_;
    std::shared_ptr<BreadcrumbRing> ring_;
    std::shared_ptr<CrashLogSink> sink_;
    std::atomic<bool> fatal_ = false;
};
