#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class Behaviour;

// Runs the timed sequences and delayed calls of every behaviour. Owned by the runtime.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    Coroutine Start(Behaviour* owner, Routine routine);
    void Stop(Behaviour* owner, Coroutine coroutine);
    void StopAll(const Behaviour* owner);

    void Invoke(Behaviour* owner, std::function<void()> callback, double delay, double repeat,
                std::string name);
    void CancelInvoke(const Behaviour* owner, const std::string* name);
    bool IsInvoking(const Behaviour* owner, const std::string* name) const;

    // Frame step 4: sequences whose wait is over, then delayed calls that are due.
    void Tick();
    // Frame step 7: sequences waiting for the end of the frame.
    void EndOfFrame();
    void Clear();

    size_t RunningCount() const;

private:
    struct Running {
        uint64_t id;
        Behaviour* owner;
        std::shared_ptr<ObjectLife> ownerLife;
        Routine::Handle root;
        bool stopped = false;
        bool resuming = false;
        RoutineWait wait;  // a copy of the innermost sequence's wait, so a tick needn't visit its frame
    };
    static RoutineWait LeafWait(const Running& r);
    struct Delayed {
        uint64_t id;
        Behaviour* owner;
        std::shared_ptr<ObjectLife> ownerLife;
        double due;
        double repeat;  // 0: once
        std::function<void()> callback;
        std::string name;
        bool cancelled = false;
    };

    // Resumes the innermost sequence of r and unwinds finished ones. Returns false when r has ended.
    bool Advance(Running& r);
    // Resumes every sequence whose wait is over (at the end of the frame: those waiting for it).
    void ResumeWaiting(bool endOfFrame);
    bool Ready(const RoutineWait& wait, bool endOfFrame) const;
    bool OwnerCanRun(const Running& r) const;
    void Finish(Running& r);
    void MarkStopped(Running& r);
    void Compact();
    void CompactRunning();  // drops ended sequences; linear, so callers keep it off every start

    std::vector<std::unique_ptr<Running>> running_;
    std::vector<std::unique_ptr<Delayed>> delayed_;
    size_t stoppedCount_ = 0;  // entries of running_ that have ended but are still listed
    uint64_t nextId_ = 1;
    int depth_ = 0;                   // > 0 while sequences are being resumed: removal waits for Compact
    bool endOfFrameWaiters_ = false;  // some sequence waits for the end of the frame
};
