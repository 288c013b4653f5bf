/*
 * Picks how a session is played from what its boot set up; the first test that matches wins, so
 * their order is the priority.
 */
#include "app/RunMode.h"

#include "app/GameSession.h"
#include "app/RealtimeRunMode.h"
#include "app/ReplayRunMode.h"
#include "app/ScenarioRunMode.h"
#include "app/ScreenshotRunMode.h"
#include "app/SteppedRunMode.h"

std::unique_ptr<RunMode> RunMode::Choose(const GameSession& session) {
    const AppOptions& options = session.options;
    if (session.scenario) return std::make_unique<ScenarioRunMode>();
    if (session.replayer) return std::make_unique<ReplayRunMode>();
    if (session.screenshot()) return std::make_unique<ScreenshotRunMode>();
    // Tested before quitAfter, so a headless run with both options steps until the pilot is done.
    // With a window, either option falls through to real time.
    if (options.autopilot && !session.window)
        return std::make_unique<SteppedRunMode>(SteppedRunMode::Until::PilotDone);
    if (options.quitAfter && !session.window)
        return std::make_unique<SteppedRunMode>(SteppedRunMode::Until::QuitAfter);
    return std::make_unique<RealtimeRunMode>();
}
