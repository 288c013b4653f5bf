#include "app/SteppedRunMode.h"

#include <cmath>

#include "app/GameSession.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"

int SteppedRunMode::Play(GameSession& session) {
    if (!session.StartFirstScene()) return 2;
    Runtime& runtime = *session.runtime;
    const double dt = 1.0 / session.options.fps;
    if (until_ == Until::PilotDone) {
        while (!Application::IsQuitRequested() && session.autopilotExit < 0) {
            runtime.Step(dt);
            session.AfterFrame();
        }
    } else {
        // Counted in doubles: a time too long for any whole count of frames (1e20 s) runs until closed.
        const double frames = std::round(*session.options.quitAfter * session.options.fps);
        for (double frame = 0; frame < frames && !Application::IsQuitRequested(); ++frame) {
            runtime.Step(dt);
            session.AfterFrame();
        }
    }
    return session.Finish(0);
}
