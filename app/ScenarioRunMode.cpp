/*
 * Plays a scenario script and gives its exit code. Play fills a ScenarioHost with the session's
 * settings and with callbacks for starting, closing and reopening the game, then gives it to a
 * ScenarioRunner that checks the script before running it. Some callbacks hold references to the
 * session, so they must not outlive it.
 */
#include "app/ScenarioRunMode.h"

#include <iostream>
#include <memory>

#include "app/GameRelaunch.h"
#include "app/GameSession.h"
#include "app/ScenarioRunner.h"
#include "app/StoredProgress.h"
#include "engine/core/Runtime.h"
#include "engine/core/StartupTimeline.h"

int ScenarioRunMode::Play(GameSession& session) {
    Runtime& runtime = *session.runtime;
    ScenarioHost host;
    host.runtime = &runtime;
    host.render = session.render;
    host.fps = session.options.fps;
    host.paced = session.options.window && session.window;
    host.defaultScene = session.firstScene;
    // Returns what is wrong, empty on success. An unknown scene is refused before anything is
    // changed, and stored settings are repaired before the scene loads.
    host.startScene = [&session](const std::string& name) -> std::string {
        if (!session.runtime->HasScene(name)) return "the game has no scene named '" + name + "'";
        StoredProgress::Repair(
            *session.data);  // settings a script stored before the start, as a launch finds them
        session.BeginRecording(name);
        session.runtime->LoadSceneNow(name);
        StartupTimeline::Process().Mark("scene build (" + name + ")");
        return "";
    };
    host.scriptFolder = std::filesystem::path(session.options.scenarioPath).parent_path();
    host.dataFolder = session.gameDataFolder;
    host.hasScene = [&runtime](const std::string& name) { return runtime.HasScene(name); };
    // `restart` and `kill`: the same process plays the game's next launch on the same files.
    auto relaunch =
        std::make_shared<GameRelaunch>(runtime, session.data, session.services, session.prefsPath);
    // Both callbacks share one GameRelaunch, so opening works on the same object that closing did.
    host.closeGame = [relaunch](bool killed) { relaunch->Close(killed); };
    host.openGame = [relaunch] { return relaunch->Open(); };
    ScenarioRunner runner(std::move(host), std::cout);
    // Any problem found here stops the run before its first step; all are printed and the exit
    // code is 2.
    if (std::vector<std::string> missing = runner.Preflight(session.script); !missing.empty()) {
        for (const std::string& error : missing)
            std::cerr << "hangar24: " << error << '\n';
        return 2;
    }
    // Kept until the recording and settings are closed.
    const int code = runner.Run(session.script);
    GameSession::KillIfAskedAtLastFrame();
    session.EndRecording();
    session.settings->Close();
    if (session.options.timings) {
        // What the start-up costs beside the script's own frames.
        StartupTimeline& timeline = StartupTimeline::Process();
        timeline.Mark("scenario steps");
        timeline.Print(std::cerr);
    }
    return code;
}
