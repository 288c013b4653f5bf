/*
 * Plays the session through the runtime's real-time loop, whose callback both does the after-frame
 * work and decides whether to go on; a missing first scene returns 2 without reaching Finish.
 */
#include "app/RealtimeRunMode.h"

#include "app/GameSession.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"

int RealtimeRunMode::Play(GameSession& session) {
    if (!session.StartFirstScene()) return 2;
    // -1 stands for no time limit.
    const double end = session.options.quitAfter ? *session.options.quitAfter : -1.0;
    session.runtime->RunRealtime(
        [&session, end] {
            // At frame count 0 no frame has run yet, so there is nothing to mark.
            if (Time::frameCount > 0) session.AfterFrame();
            return !Application::IsQuitRequested() && (end < 0.0 || Time::unscaledTime < end);
        },
        session.options.fps);
    return session.Finish(0);
}
