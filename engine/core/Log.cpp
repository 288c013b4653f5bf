/*
 * Routes each log line to stderr and to a shared list of sinks, and supplies two sinks, one
 * keeping lines in memory and one appending to a size-limited file. Log::Write copies the sink
 * list and the stderr threshold under one mutex, then produces output after releasing it. Sinks
 * receive the raw text; control bytes are escaped only where a line is turned into stderr or file
 * output.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    LogLevel stderrLevel = LogLevel::Info;
};

// Built on first use, so code that logs during static initialisation still finds a working state.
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
        // The lock covers only the copying. A sink can therefore log or change the sink list from
        // its own Write without deadlocking, and the copied pointers keep a sink alive even if it
        // is removed meanwhile.
        std::lock_guard lock(State().mutex);
        sinks = State().sinks;
        stderrLevel = State().stderrLevel;
    }
    if (level >= stderrLevel) std::fprintf(stderr, "%s\n", EscapeLogText(Format(line)).c_str());
    for (auto& sink : sinks)
        sink->Write(line);
}

std::string Log::Format(const LogLine& line) {
    std::string out = std::string("[") + LogLevelName(line.level) + "] ";
    // The strict size test makes the index after the channel valid. Channel "prefs" with text
    // "prefs: saved" gives "[info] prefs: saved", while the text "prefs" alone gives "[info]
    // prefs: prefs".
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
    // The list shares ownership of the forwarder, so without this it would keep calling into a
    // destroyed capture.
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

std::string EscapeLogText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and get escaped; as unsigned
        // they pass through, which leaves UTF-8 text intact.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            // High half first: byte 0x1b gives digits 1 and 11, written as \x1b.
            out += hex[byte >> 4];
            out += hex[byte & 15];
        }
    }
    return out;
}

FileLogSink::FileLogSink(std::string path, size_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {}

void FileLogSink::Write(const LogLine& line) {
    std::string text = std::string(LogLevelName(line.level)) + '\t' + EscapeLogText(line.channel) + '\t' +
                       EscapeLogText(line.text) + '\n';
    if (text.size() > maxBytes_ / 4) {  // one line never fills the file on its own
        // With a limit of 1048576, a 300000-byte line keeps 262144 bytes and reports 37856 more.
        // The cut also drops the line's newline, so the suffix brings its own.
        const size_t more = text.size() - maxBytes_ / 4;
        text.resize(maxBytes_ / 4);
        text += "... (" + std::to_string(more) + " more bytes)\n";
    }
    std::lock_guard lock(mutex_);
    std::error_code code;
    // The size is read once, so a file left by an earlier run counts toward the limit; if it can't
    // be read, as when the file doesn't exist yet, counting starts at zero.
    if (!sized_) {
        const uintmax_t size = std::filesystem::file_size(path_, code);
        size_ = code ? 0 : size_t(size);
        sized_ = true;
    }
    if (size_ > 0 && size_ + text.size() > maxBytes_) {
        std::filesystem::rename(path_, path_ + ".1", code);
        size_ = 0;
    }
    // Binary mode keeps a newline one byte on every platform, so the running size matches the
    // file.
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    if (out && out.write(text.data(), std::streamsize(text.size()))) size_ += text.size();
}
