#include "engine/services/SandboxSchedule.h"

#include <algorithm>

#include "engine/core/ErrorBoundary.h"
#include "engine/core/Time.h"

namespace {
// Frame times add up with rounding: sixty steps of 1/60 s must count as a whole second.
constexpr double kSlack = 1e-6;
}  // namespace

double SandboxSchedule::Now() {
    return Time::unscaledTime;
}

SandboxSchedule::TaskId SandboxSchedule::After(double seconds, std::function<void()> task) {
    const TaskId id = nextId_++;
    tasks_.push_back({Now() + std::max(0.0, seconds), id, std::move(task)});
    return id;
}

void SandboxSchedule::Cancel(TaskId id) {
    std::erase_if(tasks_, [id](const Task& t) { return t.id == id; });
}

void SandboxSchedule::RunDue() {
    const double now = Now() + kSlack;
    const TaskId firstLater = nextId_;
    std::vector<std::pair<double, TaskId>> due;
    for (const Task& t : tasks_)
        if (t.due <= now && t.id < firstLater) due.emplace_back(t.due, t.id);
    std::sort(due.begin(), due.end());
    for (const auto& [when, id] : due) {
        // An earlier task may have cancelled this one.
        auto it = std::find_if(tasks_.begin(), tasks_.end(), [id = id](const Task& t) { return t.id == id; });
        if (it == tasks_.end()) continue;
        std::function<void()> work = std::move(it->work);
        tasks_.erase(it);
        ErrorBoundary::Run("sandbox service", work);
    }
}
