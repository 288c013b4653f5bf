/*
 * Latches a loss request, so a timer resting at zero starts the fail wait once instead of on each
 * call.
 */
#include "game/flight/CountdownFail.h"

#include "engine/core/Behaviour.h"
#include "game/flight/LevelCompleteFailManager.h"
#include "game/flight/TimerManager.h"

bool CountdownFail::AskWhenTimeIsUp(Behaviour& host, const TimerManager& timer, FailCause cause) {
    if (asked_ || timer.timeRemaining > 0.0f) return false;
    asked_ = true;
    // TakenBackByRewind reads a cause of None as a rewind, so a cause has to stand while the loss
    // is asked.
    FailCauseRecord::Name(cause);
    host.StartCoroutine(LevelCompleteFailManager::instance->LevelFailWait());
    return true;
}

bool CountdownFail::TakenBackByRewind() {
    if (!asked_ || FailCauseRecord::Current() != FailCause::None) return false;
    asked_ = false;
    return true;
}
