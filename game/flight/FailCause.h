#pragma once
#include "engine/core/Subsystem.h"

// Why a flight was lost, for the fail panel to say.
enum class FailCause { None, Crashed, TooHigh, TooClose, TooFar };

// The cause of the current flight's loss, kept by the runtime: the component that asks for the fail wait
// names it first; the first cause named in a flight stands, and a scene load starts with none.
class FailCauseRecord : public Subsystem {
public:
    static void Name(FailCause cause);
    static FailCause Current();

    void SceneUnloaded() override { cause_ = FailCause::None; }

private:
    FailCause cause_ = FailCause::None;
};
