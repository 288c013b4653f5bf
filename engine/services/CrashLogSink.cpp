/*
 * Feeds error lines to the breadcrumb ring and the crash-log file. Write filters by level, while
 * Record takes whatever it is given. The ring comes first, so an entry reaches it even when the
 * file has no path or has failed. After one failed append the file is left alone until SetFilePath
 * is called.
 */
#include "engine/services/CrashLogSink.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/platform/DeviceClock.h"
#include "engine/platform/WholeLineAppend.h"

void CrashLogSink::Write(const LogLine& line) {
    if (line.level >= LogLevel::Error) Record(line.channel, line.text);
}

void CrashLogSink::Record(const std::string& kind, const std::string& text) {
    ring_->Add(text);
    std::lock_guard lock(fileMutex_);
    if (filePath_.empty() || fileFailed_) return;
    // A folder that cannot be made shows up as a failed append below.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(filePath_).parent_path(), ignored);
    const std::string line =
        std::to_string(DeviceClock::Now()) + '\t' + EscapeLogText(kind) + '\t' + EscapeLogText(text) + '\n';
    std::string error;
    if (!WholeLineAppend::To(filePath_, line, error)) {
        // Said once, and not through the log: that would come straight back here.
        fileFailed_ = true;
        std::fprintf(stderr, "[error] services: the crash log cannot be written to '%s' (%s)\n",
                     filePath_.c_str(), error.c_str());
    }
}

void CrashLogSink::SetFilePath(std::string path) {
    std::lock_guard lock(fileMutex_);
    filePath_ = std::move(path);
    // Calling this, even with the same path, allows another try and another message.
    fileFailed_ = false;
}

std::string CrashLogSink::filePath() const {
    std::lock_guard lock(fileMutex_);
    return filePath_;
}
