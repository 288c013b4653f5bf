#pragma once
#include "engine/core/Subsystem.h"
#include "engine/store/Prefs.h"

// Makes the stored settings written during a frame durable at the end of that frame, in one
// transaction (nothing is written when nothing changed).
class PrefsFrameCommit : public Subsystem {
public:
    void EndFrame() override { Prefs::CommitFrame(); }
};
