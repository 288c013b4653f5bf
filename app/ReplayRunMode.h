#pragma once
#include "app/RunMode.h"

// A recorded run played back frame by frame, each frame as long as it was recorded; in a window at the
// wall clock's pace. Its exit code says whether the run went as recorded.
class ReplayRunMode : public RunMode {
public:
    int Play(GameSession& session) override;
};
