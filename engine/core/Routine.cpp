/*
 * Records what a suspended sequence waits for and links nested sequences to their parents. The
 * waits only fill in the promise's wait fields; resuming when they are over is left to the
 * scheduler. An awaited Routine runs at once, and if it has to wait, its frame passes to the
 * parent's promise.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

bool Routine::await_suspend(Handle parent) {
    handle_.resume();
    if (handle_.done()) return false;  // finished without waiting: the parent goes straight on
    parent.promise().child = Release();
    parent_ = &parent.promise();
    return true;
}

void Routine::await_resume() {
    std::exception_ptr error;
    // A nested sequence that finished at once still has its handle; one that waited is already
    // destroyed, and its error was left in the parent's childError.
    if (handle_) {
        error = handle_.promise().error;
    } else if (parent_) {
        error = std::exchange(parent_->childError, nullptr);
    }
    if (error) std::rethrow_exception(error);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    auto& w = h.promise().wait;
    w.frame = Time::frameCount;
    if (seconds <= 0.0) {
        w.kind = RoutineWait::Kind::NextFrame;
    } else {
        w.kind = RoutineWait::Kind::ScaledTime;
        w.until = Time::time + seconds;
    }
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    auto& w = h.promise().wait;
    w.frame = Time::frameCount;
    if (seconds <= 0.0) {
        w.kind = RoutineWait::Kind::NextFrame;
    } else {
        w.kind = RoutineWait::Kind::RealTime;
        w.until = Time::unscaledTime + seconds;
    }
}

void NextFrame::await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::NextFrame, 0.0, Time::frameCount};
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::EndOfFrame, 0.0, Time::frameCount};
}
