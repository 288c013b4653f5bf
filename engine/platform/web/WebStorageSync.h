#pragma once
#include "engine/core/Subsystem.h"

// The browser keeps the stored settings' folder in IndexedDB: the page mounts it before the game
// starts and reads it in (hangar24-pre.js). At the end of every frame whose stored settings reached the
// file, this copies the folder back, so progress outlives a reload or a closed tab as far as the
// browser allows. A copy under way when the next is asked for is followed by one more, never two at once.
class WebStorageSync : public Subsystem {
public:
    void EndFrame() override;

private:
    unsigned long seenCommits_ = 0;
    bool first_ = true;  // a new or repaired store is kept from the first frame on
};
