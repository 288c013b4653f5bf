/*
 * Keeps posted callbacks in one mutex-guarded list and runs them in batches, each in its own error
 * boundary so a throw doesn't stop the rest.
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/ErrorBoundary.h"

namespace {
std::mutex& QueueMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& Queue() {
    static std::vector<std::function<void()>> q;
    return q;
}
}  // namespace

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(QueueMutex());
    Queue().push_back(std::move(work));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(QueueMutex());
        // Swapped out so callbacks run unlocked; one that posts adds to the next batch instead of
        // deadlocking.
        work.swap(Queue());
    }
    for (auto& w : work)
        ErrorBoundary::Run("main-thread work", w);
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(QueueMutex());
    Queue().clear();
}

size_t MainThreadQueue::Pending() {
    std::lock_guard lock(QueueMutex());
    return Queue().size();
}
