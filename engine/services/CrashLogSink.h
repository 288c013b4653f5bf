#pragma once
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/BreadcrumbRing.h"

// The crash log's ear on the game's log: every error line (the error boundary's reports, failed
// loads, missing references) becomes a breadcrumb. It also writes the crash-log file, one line per entry:
// "<unix seconds>\t<kind>\t<text>". Thread-safe.
class CrashLogSink final : public LogSink {
public:
    explicit CrashLogSink(std::shared_ptr<BreadcrumbRing> ring) : ring_(std::move(ring)) {}

    void Write(const LogLine& line) override;
    void Record(const std::string& kind, const std::string& text);  // to the ring and the file
    void SetFilePath(std::string path);
    std::string filePath() const;

private:
    std::shared_ptr<BreadcrumbRing> ring_;
    mutable std::mutex fileMutex_;
    std::string filePath_;
    bool fileFailed_ = false;
};
