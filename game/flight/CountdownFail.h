#pragma once
#include "game/flight/FailCause.h"

class Behaviour;
class TimerManager;

// The loss a mission's countdown asks for once it has run out (too close to the intel post, too far from
// the celebrity, too long above the ceiling): its cause named and the fail wait started on the asking
// component, once, until a rewind takes the loss back or the component lets it go.
class CountdownFail {
public:
    // Asks for the loss when the timer has run out and it was not asked for yet; true when asked now.
    bool AskWhenTimeIsUp(Behaviour& host, const TimerManager& timer, FailCause cause);
    // Rewound from the fail panel (no loss stands any more): the countdown may lose the flight again.
    // True when an asked loss was taken back.
    bool TakenBackByRewind();
    void Forget() { asked_ = false; }
    bool asked() const { return asked_; }

private:
    bool asked_ = false;
};
