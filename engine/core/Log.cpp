#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    LogLevel stderrLevel = LogLevel::Info;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view channel, std::string_view text) {
    LogLine line{level, std::string(channel), std::string(text)};
    std::vector<std::shared_ptr<LogSink>> sinks;
    LogLevel stderrLevel;
    {
        std::lock_guard lock(State().mutex);
        sinks = State().sinks;
        stderrLevel = State().stderrLevel;
    }
    if (level >= stderrLevel) std::fprintf(stderr, "%s\n", Format(line).c_str());
    for (auto& sink : sinks)
        sink->Write(line);
}

std::string Log::Format(const LogLine& line) {
    std::string out = std::string("[") + LogLevelName(line.level) + "] ";
    const bool namesItself = !line.channel.empty() && line.text.size() > line.channel.size() &&
                             line.text.starts_with(line.channel) && line.text[line.channel.size()] == ':';
    if (!namesItself) out += line.channel + ": ";
    return out + line.text;
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(State().mutex);
    State().sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(State().mutex);
    auto& sinks = State().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetStderrLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().stderrLevel = level;
}

// The capture is owned by its test, the sink list holds only this forwarder.
struct LogCapture::Forwarder : LogSink {
    LogCapture* owner;
    explicit Forwarder(LogCapture* o) : owner(o) {}
    void Write(const LogLine& line) override { owner->Write(line); }
};

LogCapture::LogCapture() : forwarder_(std::make_shared<Forwarder>(this)) {
    Log::AddSink(forwarder_);
}

LogCapture::~LogCapture() {
    Log::RemoveSink(forwarder_);
}

void LogCapture::Write(const LogLine& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

FileLogSink::FileLogSink(std::string path) : path_(std::move(path)) {}

void FileLogSink::Write(const LogLine& line) {
    std::lock_guard lock(mutex_);
    std::ofstream out(path_, std::ios::app);
    if (out) out << LogLevelName(line.level) << '\t' << line.channel << '\t' << line.text << '\n';
}
