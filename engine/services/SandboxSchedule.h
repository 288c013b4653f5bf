#pragma once
#include <cstdint>
#include <functional>
#include <vector>

// Delayed work of a sandbox service, in real time (the frame clock's unscaled time, so a paused game
// still sees its ads arrive and close, and tests drive it with the frame clock). Main thread only.
// RunDue runs what is due in order of due time; work added while it runs waits for the next call.
class SandboxSchedule {
public:
    using TaskId = uint64_t;

    TaskId After(double seconds, std::function<void()> task);
    void Cancel(TaskId id);
    void RunDue();
    void Clear() { tasks_.clear(); }
    size_t pending() const { return tasks_.size(); }

    static double Now();

private:
    struct Task {
        double due;
        TaskId id;
        std::function<void()> work;
    };
    std::vector<Task> tasks_;
    TaskId nextId_ = 1;
};
