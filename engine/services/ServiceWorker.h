#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// One background thread for a service's slow work (reading files, HTTP), started on first use. Jobs
// run in order; a job hands its result to the main thread through MainThreadQueue. The destructor waits
// for the job in hand and drops the ones not started.
class ServiceWorker {
public:
    explicit ServiceWorker(std::string name) : name_(std::move(name)) {}
    ~ServiceWorker();
    ServiceWorker(const ServiceWorker&) = delete;
    ServiceWorker& operator=(const ServiceWorker&) = delete;

    void Submit(std::function<void()> job);
    // Waits until every job submitted so far has run (tests, shutdown of a profile).
    void WaitIdle();

private:
    void Run();

    std::string name_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};
