/*
 * Feeds jobs from a mutex-guarded queue to one thread, which sleeps until Submit or the destructor
 * wakes it.
 */
#include "engine/services/ServiceWorker.h"

#include "engine/core/ErrorBoundary.h"

ServiceWorker::~ServiceWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void ServiceWorker::Submit(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        jobs_.push_back(std::move(job));
        // Started under the lock, so two callers can't both start it.
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

// Must not be called from a job: busy_ stays true until that job returns.
void ServiceWorker::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void ServiceWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) break;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // Unlocked so Submit can queue more meanwhile; busy_ keeps WaitIdle waiting even if the
        // queue is empty.
        lock.unlock();
        ErrorBoundary::Run(name_, job);
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}
