/*
 * Steps the runtime by the recorded frame lengths, then lets the replayer judge the run. It needs
 * session.replayer set, which RunMode::Choose checks before picking this mode.
 */
#include "app/ReplayRunMode.h"

#include <chrono>
#include <thread>

#include "app/FlightReplay.h"
#include "app/GameSession.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"

int ReplayRunMode::Play(GameSession& session) {
    if (!session.StartFirstScene()) return 2;
    FlightReplay& replayer = *session.replayer;
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    // A negative length marks the end of the recording.
    for (double seconds = replayer.NextFrameSeconds(); seconds >= 0.0 && !Application::IsQuitRequested();
         seconds = replayer.NextFrameSeconds()) {
        session.runtime->Step(seconds);
        session.AfterFrame();
        if (session.window) {
            // Counted from the previous deadline, not from now, so a late frame is made up: with
            // 0.02 second frames, one that ends at 0.03 is still followed by a deadline of 0.04.
            next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
            std::this_thread::sleep_until(next);
        }
    }
    const int result = replayer.Finish();
    if (result != 0) session.autopilotExit = -1;  // a departed replay fails whatever its autopilot said
    return session.Finish(result);
}
