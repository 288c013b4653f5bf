/*
 * Drives coroutines and delayed calls for behaviours. Start runs a sequence up to its first wait
 * and keeps a copy of that wait; Tick and EndOfFrame compare the copy with the clocks in Time and
 * let Advance resume the innermost sequence. While a pass runs, depth_ is above 0 and ended
 * entries are just marked; Compact takes them out afterwards, so indexes and raw pointers hold
 * while callbacks start or stop other work.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/ErrorBoundary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

void RoutineScheduler::Clear() {
    for (auto& r : running_) {
        // Destroying the root frees the nested sequences too, since each promise destroys its
        // child.
        if (r->root) r->root.destroy();
        r->root = {};
    }
    running_.clear();
    stoppedCount_ = 0;
    delayed_.clear();
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(running_.begin(), running_.end(),
                                             [](const auto& r) { return !r->stopped && r->root; }));
}

bool RoutineScheduler::OwnerCanRun(const Running& r) const {
    // The life record is shared and outlives the behaviour, so it is checked before the owner
    // pointer is touched.
    return r.ownerLife->alive && r.owner->gameObject()->activeInHierarchy();
}

Coroutine RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner->IsAlive() || !owner->gameObject()->activeInHierarchy()) {
        Log::Warning("core", "a sequence can't start on " + owner->TypeName() + " of '" + owner->name() +
                                 "': its object is hidden or destroyed");
        // The routine is suspended before its first statement, so none of its body has run; its
        // frame is freed on return.
        return {};
    }
    auto r = std::make_unique<Running>();
    r->id = nextId_++;
    r->owner = owner;
    r->ownerLife = owner->Life();
    r->root = routine.Release();
    Running* raw = r.get();
    // Listed before the first step, so a StopAll from inside that step finds it. The entry lives
    // on the heap, so raw holds even when nested starts grow the vector.
    running_.push_back(std::move(r));
    // The first step runs now, inside the caller's frame, up to the first wait.
    ++depth_;
    // While this is set, Stop only marks the entry: destroying a coroutine that is still executing
    // is undefined behaviour. Finish below then frees it.
    raw->resuming = true;
    ErrorBoundary::Run(owner->TypeName() + " sequence", [&] { raw->root.resume(); });
    raw->resuming = false;
    if (raw->root.done() || raw->stopped) {
        Finish(*raw);
    } else {
        raw->wait = LeafWait(*raw);
        endOfFrameWaiters_ |= raw->wait.kind == RoutineWait::Kind::EndOfFrame;
    }
    --depth_;
    Coroutine handle{raw->id};
    // Outside a frame, ended sequences are dropped once they are half the list: a scan on every start would
    // make starting many sequences quadratic.
    if (depth_ == 0 && stoppedCount_ * 2 > running_.size()) CompactRunning();
    return handle;
}

void RoutineScheduler::Finish(Running& r) {
    if (r.root) {
        // An exception in the body is stored in the promise and ends the coroutine, so it is
        // reported here and does not come out of resume().
        if (r.root.done() && r.root.promise().error) {
            ErrorBoundary::Report(
                r.owner && r.ownerLife->alive ? r.owner->TypeName() + " sequence" : "sequence",
                r.root.promise().error);
        }
        r.root.destroy();
        r.root = {};
    }
    MarkStopped(r);
}

void RoutineScheduler::MarkStopped(Running& r) {
    // Stop marks an entry and Finish marks it again; without this check stoppedCount_ would count
    // it twice.
    if (r.stopped) return;
    r.stopped = true;
    ++stoppedCount_;
}

void RoutineScheduler::Stop(Behaviour* owner, Coroutine coroutine) {
    for (auto& r : running_) {
        if (r->id == coroutine.id && r->owner == owner && !r->stopped) {
            MarkStopped(*r);
            if (!r->resuming) Finish(*r);
        }
    }
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    for (auto& r : running_) {
        if (r->owner == owner && !r->stopped) {
            MarkStopped(*r);
            if (!r->resuming) Finish(*r);
        }
    }
}

RoutineWait RoutineScheduler::LeafWait(const Running& r) {
    Routine::Handle leaf = r.root;
    while (leaf.promise().child)
        leaf = leaf.promise().child;
    return leaf.promise().wait;
}

bool RoutineScheduler::Ready(const RoutineWait& wait, bool endOfFrame) const {
    using K = RoutineWait::Kind;
    constexpr double kEpsilon = 1e-9;
    if (endOfFrame) return wait.kind == K::EndOfFrame;
    switch (wait.kind) {
        case K::None:
            return true;
        case K::ScaledTime:
            // The margin absorbs rounding: ten steps of 0.1 add up to 0.9999999999999999, which
            // must still end a wait until 1.0.
            return Time::time + kEpsilon >= wait.until;
        case K::RealTime:
            return Time::unscaledTime + kEpsilon >= wait.until;
        case K::NextFrame:
            // A wait begun in frame 7 is over in frame 8, so a sequence started in Update isn't
            // resumed by the same frame's Tick.
            return Time::frameCount > wait.frame;
        case K::EndOfFrame:
            return false;
    }
    return false;
}

bool RoutineScheduler::Advance(Running& r) {
    // The innermost sequence is the one waiting.
    Routine::Handle leaf = r.root;
    while (leaf.promise().child)
        leaf = leaf.promise().child;
    r.resuming = true;
    bool ok = ErrorBoundary::Run(r.owner->TypeName() + " sequence", [&] {
        leaf.promise().wait = {};
        // If this starts another nested sequence, leaf is not done, the loop below is skipped and
        // LeafWait later finds the new innermost one.
        leaf.resume();
        // Unwind finished nested sequences into their parents, which go on at once.
        while (leaf.done() && leaf != r.root && !r.stopped) {
            Routine::Handle parent = r.root;
            // Promises link only downwards, so the parent is found by walking from the root.
            while (parent.promise().child != leaf)
                parent = parent.promise().child;
            parent.promise().childError = leaf.promise().error;
            // Cleared before the destroy, or the parent's promise would destroy the same child
            // again.
            parent.promise().child = {};
            leaf.destroy();
            leaf = parent;
            leaf.promise().wait = {};
            leaf.resume();
        }
    });
    r.resuming = false;
    if (!ok || r.stopped || r.root.done()) {
        Finish(r);
        return false;
    }
    r.wait = LeafWait(r);
    endOfFrameWaiters_ |= r.wait.kind == RoutineWait::Kind::EndOfFrame;
    return true;
}

void RoutineScheduler::ResumeWaiting(bool endOfFrame) {
    const size_t count = running_.size();  // sequences started meanwhile wait for the next pass
    for (size_t i = 0; i < count; ++i) {
        Running& r = *running_[i];
        if (r.stopped) continue;
        if (!OwnerCanRun(r)) {
            // A hidden or destroyed owner ends the sequence for good; showing the object again
            // doesn't bring it back.
            Finish(r);
            continue;
        }
        if (Ready(r.wait, endOfFrame)) Advance(r);
    }
}

void RoutineScheduler::Tick() {
    ++depth_;
    ResumeWaiting(false);

    // Delayed calls, in the order they fall due.
    std::vector<Delayed*> due;
    for (auto& d : delayed_) {
        if (d->cancelled) continue;
        if (!d->ownerLife->alive) {
            d->cancelled = true;
            continue;
        }
        // Collected first and called later: a call added by one of these callbacks waits for the
        // next Tick, even with no delay.
        if (Time::time + 1e-9 >= d->due) due.push_back(d.get());
    }
    std::stable_sort(due.begin(), due.end(),
                     [](const Delayed* a, const Delayed* b) { return a->due < b->due; });
    for (Delayed* d : due) {
        if (d->cancelled || !d->ownerLife->alive) continue;
        if (d->repeat > 0.0) {
            // Counted from the due time, not from now, so the rhythm doesn't drift: due at 1.0
            // with repeat 0.5 and run at 1.02, it is next due at 1.5. A late call runs once per
            // Tick until it has caught up.
            d->due += d->repeat;
        } else {
            d->cancelled = true;
        }
        auto callback = d->callback;  // the call may cancel itself
        ErrorBoundary::Run(d->owner->TypeName() + " delayed call", callback);
    }
    --depth_;
    Compact();
}

void RoutineScheduler::EndOfFrame() {
    if (!endOfFrameWaiters_) return;
    // Lowered before the pass, so a sequence that waits for the end of the frame again raises it
    // for the next frame.
    endOfFrameWaiters_ = false;
    ++depth_;
    ResumeWaiting(true);
    --depth_;
    Compact();
}

void RoutineScheduler::Compact() {
    if (depth_ > 0) return;
    CompactRunning();
    std::erase_if(delayed_, [](const auto& d) { return d->cancelled; });
}

void RoutineScheduler::CompactRunning() {
    if (stoppedCount_ == 0) return;
    std::erase_if(running_, [](const auto& r) { return r->stopped && !r->resuming; });
    // Recounted, not zeroed, since an ended sequence that is still resuming stays listed.
    stoppedCount_ = static_cast<size_t>(
        std::count_if(running_.begin(), running_.end(), [](const auto& r) { return r->stopped; }));
}

void RoutineScheduler::Invoke(Behaviour* owner, std::function<void()> callback, double delay, double repeat,
                              std::string name) {
    auto d = std::make_unique<Delayed>();
    d->id = nextId_++;
    d->owner = owner;
    d->ownerLife = owner->Life();
    // A negative delay counts as 0, which falls due at the next Tick.
    d->due = Time::time + std::max(0.0, delay);
    d->repeat = repeat;
    d->callback = std::move(callback);
    d->name = std::move(name);
    delayed_.push_back(std::move(d));
}

void RoutineScheduler::CancelInvoke(const Behaviour* owner, const std::string* name) {
    for (auto& d : delayed_) {
        // A null name cancels every delayed call of the owner. Entries are only flagged, because
        // Tick may hold pointers to them.
        if (d->owner == owner && (!name || d->name == *name)) d->cancelled = true;
    }
}

bool RoutineScheduler::IsInvoking(const Behaviour* owner, const std::string* name) const {
    return std::any_of(delayed_.begin(), delayed_.end(), [&](const auto& d) {
        return !d->cancelled && d->owner == owner && d->ownerLife->alive && (!name || d->name == *name);
    });
}
