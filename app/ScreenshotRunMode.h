#pragma once
#include "app/RunMode.h"

// A PNG of the frame at --at seconds: the game time is stepped, not waited for, and only the last frames
// are drawn.
class ScreenshotRunMode : public RunMode {
public:
    int Play(GameSession& session) override;
};
