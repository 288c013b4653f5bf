/*
 * Plays the first scene undrawn up to just before the requested moment, then draws the last frames
 * and captures one. The exit code is 2 when the scene can't start and 1 when no picture was
 * written.
 */
#include "app/ScreenshotRunMode.h"

#include <iostream>

#include "app/GameSession.h"
#include "engine/core/Runtime.h"
#include "engine/core/StartupTimeline.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"

int ScreenshotRunMode::Play(GameSession& session) {
    if (!session.StartFirstScene()) return 2;
    Runtime& runtime = *session.runtime;
    RenderSystem& render = *session.render;
    const AppOptions& options = session.options;
    // Counted on the real clock: a frozen game (a tutorial step, the pause panel) still reaches the moment.
    const double dt = 1.0 / options.fps;
    runtime.SetHeadless(true);
    // Stops one step short of the moment. At 4 frames a second and a moment of 1 s, a clock
    // starting at 0 is stepped to 0.75, where 0.75 + 0.25 is no longer below 1.
    while (Time::unscaledTime + dt < options.screenshotAt && !Application::IsQuitRequested())
        runtime.Step(dt);
    runtime.SetHeadless(false);
    runtime.Step(dt);
    session.AfterFrame();
    // The request must come before the step that draws the frame; a request still pending
    // afterwards means that it was not served.
    render.RequestScreenshot(options.screenshotPath);
    runtime.Step(dt);
    StartupTimeline::Process().Mark("screenshot written");
    int result = 0;
    if (!render.lastScreenshotError().empty()) {
        std::cerr << "hangar24: screenshot not written: " << render.lastScreenshotError() << '\n';
        result = 1;
    } else if (render.screenshotPending()) {  // the game quit before the frame was drawn
        std::cerr << "hangar24: screenshot not written: the game ended before the frame at "
                  << options.screenshotAt << " s was drawn\n";
        result = 1;
    }
    return session.Finish(result);
}
