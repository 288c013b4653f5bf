/*
 * Records launch phases on one millisecond axis whose zero is the moment the kernel started the
 * process. The constructor joins two clocks: /proc gives the time already gone by, and a steady
 * clock counts on from there. Mark chains phases end to end through lastMarkMs_, while Add takes
 * both ends from its caller and leaves that chain alone. The mutex guards the phase list and the
 * last mark.
 */
#include "engine/core/StartupTimeline.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace {

// How long ago the kernel started this process, from /proc (0 where there is none): the time the
// loader and the libraries' start-up took before the first mark.
double MillisecondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The process name stands in parentheses and may itself hold spaces or a ')', so the last one
    // is searched for.
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return 0.0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // After the name: state is field 3; starttime is field 22.
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    const long ticks = sysconf(_SC_CLK_TCK);
    timespec boot{};
    // The boot-time clock includes time spent suspended, as the start time in /proc does, so the
    // two can be subtracted.
    if (field.empty() || ticks <= 0 || clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return 0.0;
    // With 100 ticks a second, a field of 12345 means 123450 ms after boot.
    const double started = std::stod(field) / static_cast<double>(ticks) * 1000.0;
    const double now = static_cast<double>(boot.tv_sec) * 1000.0 + static_cast<double>(boot.tv_nsec) / 1.0e6;
    const double since = now - started;
    return since > 0.0 && since < 60000.0 ? since : 0.0;
}

double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0.0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace

StartupTimeline& StartupTimeline::Process() {
    // Built on the first call, so everything before that call lands in the "process start" phase.
    static StartupTimeline timeline;
    return timeline;
}

StartupTimeline::StartupTimeline()
    : mainStart_(std::chrono::steady_clock::now()), processToMainMs_(MillisecondsSinceProcessStart()) {
    lastMarkMs_ = processToMainMs_;
    phases_.push_back({"process start", 0.0, processToMainMs_, ResidentMiB()});
}

double StartupTimeline::Now() const {
    const auto elapsed = std::chrono::steady_clock::now() - mainStart_;
    return processToMainMs_ + std::chrono::duration<double, std::milli>(elapsed).count();
}

void StartupTimeline::Mark(const std::string& phase) {
    // Read before locking, so a wait for the mutex is not counted in the phase.
    const double now = Now();
    std::lock_guard lock(mutex_);
    phases_.push_back({phase, lastMarkMs_, now, ResidentMiB()});
    lastMarkMs_ = now;
}

void StartupTimeline::Add(const std::string& phase, double startMs, double endMs) {
    std::lock_guard lock(mutex_);
    phases_.push_back({phase, startMs, endMs, ResidentMiB()});
}

std::vector<StartupTimeline::Phase> StartupTimeline::Phases() const {
    std::lock_guard lock(mutex_);
    return phases_;
}

void StartupTimeline::Print(std::ostream& out) const {
    const std::vector<Phase> phases = Phases();
    out << "start-up timeline     at ms   took ms  memory MiB  phase\n";
    char line[160];
    for (const Phase& p : phases) {
        std::snprintf(line, sizeof line, "                   %8.1f  %8.1f  %10.1f  %s\n", p.endMs,
                      p.endMs - p.startMs, p.residentMiB, p.name.c_str());
        out << line;
    }
}
