#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

const char* LogLevelName(LogLevel level);

// One log line as the sinks receive it.
struct LogLine {
    LogLevel level;
    std::string channel;  // who wrote it: "core", "prefs", "ADSMANAGER", a component's name...
    std::string text;
};

// Where lines go. The engine keeps a list of sinks; the stderr sink is there from the start.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogLine& line) = 0;
};

// The game's log. Thread-safe: service threads may log too.
// Debug lines are only written when their writer asks for them (components pass their own debugging flag).
class Log {
public:
    static void Write(LogLevel level, std::string_view channel, std::string_view text);
    static void Debug(std::string_view channel, std::string_view text) {
        Write(LogLevel::Debug, channel, text);
    }
    static void Info(std::string_view channel, std::string_view text) {
        Write(LogLevel::Info, channel, text);
    }
    static void Warning(std::string_view channel, std::string_view text) {
        Write(LogLevel::Warning, channel, text);
    }
    static void Error(std::string_view channel, std::string_view text) {
        Write(LogLevel::Error, channel, text);
    }

    // The line as stderr shows it: "[debug] channel: text", or "[debug] text" when the text already
    // begins with its channel's name and a colon (a writer that names itself is not named twice).
    static std::string Format(const LogLine& line);

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    // Lines below this level are not written to stderr (the other sinks see everything).
    static void SetStderrLevel(LogLevel level);
};

// Keeps every line in memory: tests read what was logged.
class LogCapture : public LogSink {
public:
    LogCapture();  // registers itself
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(const LogLine& line) override;
    std::vector<LogLine> Lines() const;
    bool Contains(std::string_view text) const;  // some line's text equals text exactly
    int Count(std::string_view text) const;
    void Clear();

private:
    struct Forwarder;
    std::shared_ptr<Forwarder> forwarder_;
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

// A text as a log line shows it: line breaks, tabs, terminal escapes and other control bytes written as
// \n, \t, \x1b..., so a text that came from outside (a remote value, a file) cannot forge or hide lines.
std::string EscapeLogText(std::string_view text);

// Appends every line to a file (the data folder's log). Past maxBytes the file is renamed to
// "<path>.1" (replacing the one before) and a fresh one begun: the log keeps the latest two files.
class FileLogSink : public LogSink {
public:
    static constexpr size_t kDefaultMaxBytes = size_t{1} << 20;
    explicit FileLogSink(std::string path, size_t maxBytes = kDefaultMaxBytes);
    void Write(const LogLine& line) override;

private:
    std::string path_;
    size_t maxBytes_;
    size_t size_ = 0;
    bool sized_ = false;  // size_ has been read from the file
    std::mutex mutex_;
};
