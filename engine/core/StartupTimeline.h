#pragma once
#include <chrono>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

// The launch, phase by phase: each Mark closes a phase at that moment. Marking is cheap and always on;
// `hangar24 --timings` prints the phases with their milliseconds, so a slow phase shows itself.
// Thread-safe: work done on a worker marks its own phase (with its own start).
class StartupTimeline {
public:
    struct Phase {
        std::string name;
        double startMs = 0.0;  // since the process started
        double endMs = 0.0;
        double residentMiB = 0.0;  // the process's resident memory when the phase ended
    };

    static StartupTimeline& Process();

    // Closes the phase that began at the previous mark (or at the process start).
    void Mark(const std::string& phase);
    // A phase with its own start, for work on another thread or overlapping the main line.
    void Add(const std::string& phase, double startMs, double endMs);
    // Milliseconds since the process started.
    double Now() const;

    std::vector<Phase> Phases() const;
    void Print(std::ostream& out) const;

private:
    StartupTimeline();

    mutable std::mutex mutex_;
    std::chrono::steady_clock::time_point mainStart_;
    double processToMainMs_ = 0.0;  // the loader and static set-up, before main ran
    double lastMarkMs_ = 0.0;
    std::vector<Phase> phases_;
};
