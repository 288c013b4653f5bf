/*
 * Sends error lines to a ring in memory and then, when a path is set, to the end of a file. The
 * ring is filled first under its own lock, so a file failure does not lose the breadcrumb.
 */
#include "engine/services/CrashLogSink.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/platform/DeviceClock.h"

void CrashLogSink::Write(const LogLine& line) {
    if (line.level >= LogLevel::Error) Record(line.channel, line.text);
}

void CrashLogSink::Record(const std::string& kind, const std::string& text) {
    ring_->Add(text);
    std::lock_guard lock(fileMutex_);
    if (filePath_.empty() || fileFailed_) return;
    // A folder that cannot be created shows up as a failed open below.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(filePath_).parent_path(), ignored);
    std::ofstream out(filePath_, std::ios::app | std::ios::binary);
    if (out) out << DeviceClock::Now() << '\t' << kind << '\t' << text << '\n';
    if (!out) {
        // Said once, and not through the log: that would come straight back here.
        fileFailed_ = true;
        std::fprintf(stderr, "[error] services: the crash log cannot be written to '%s'\n",
                     filePath_.c_str());
    }
}

void CrashLogSink::SetFilePath(std::string path) {
    std::lock_guard lock(fileMutex_);
    filePath_ = std::move(path);
    // A failed write stops all further attempts, so setting a path, even the same one, is what
    // allows another try.
    fileFailed_ = false;
}

std::string CrashLogSink::filePath() const {
    std::lock_guard lock(fileMutex_);
    return filePath_;
}
