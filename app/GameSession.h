#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/ScenarioScript.h"
#include "app/ScenarioTempFolder.h"
#include "app/SettingsSession.h"
#include "content/scenes/ServicesSetup.h"

class FlightRecorder;
class FlightReplay;
class ProblemReports;
class RenderSystem;
class Runtime;
class Window;
struct FlightRecording;
struct GameData;

// Everything one run of the game plays on, as its boot made it: the options, the stored settings, the
// game data, the window (or none), the runtime with its scenes and services, and the run's recording.
// Members end in reverse order: the runtime and the window first, then the settings are closed, the
// model workers stop, and a scenario's own folder goes last.
struct GameSession {
    AppOptions options;
    std::shared_ptr<const FlightRecording> replay;  // a recorded run played back
    bool scenario = false;                          // a script plays the game (not during a replay)
    ScenarioScript script;
    std::unique_ptr<ScenarioTempFolder> scenarioFolder;  // a scenario's or replay's own settings folder
    struct StopModelPrebuild {
        ~StopModelPrebuild();
    } stopModelPrebuild;  // however the run ends (the quit scene may end it within a frame)
    std::string prefsPath;
    std::filesystem::path dataFolder;      // beside the stored settings: the log, analytics, reports
    std::filesystem::path gameDataFolder;  // where the game's data is read from
    std::unique_ptr<SettingsSession> settings;
    std::shared_ptr<const GameData> data;
    std::unique_ptr<Window> window;
    bool hadWindow = false;  // as the run was started: a replay's is the recorded run's
    std::unique_ptr<Runtime> runtime;
    RenderSystem* render = nullptr;  // with a window
    ServicesSetup services;
    std::string firstScene;
    FlightRecorder* recorder = nullptr;
    FlightReplay* replayer = nullptr;
    ProblemReports* reports = nullptr;
    int autopilotExit = -1;  // set when the autopilot or the campaign has finished

    GameSession();
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    bool screenshot() const { return !options.screenshotPath.empty(); }

    // Right before the first scene is built: the start of the recording, or of its replay.
    void BeginRecording(const std::string& firstScene);
    // The session's end for a problem report, and the recording written where --record asked.
    void EndRecording();
    // Builds the first scene; false, with one line saying why, when the game has no such scene.
    bool StartFirstScene();
    // After each frame: the first one's cost goes on the start-up timeline, printed once when asked.
    void AfterFrame();
    // Right after a run's last frame. A test sets HANGAR24_KILL_AT_LAST_FRAME to have the run killed
    // here, to show that every frame's writes are on disk without the save that ends a run.
    static void KillIfAskedAtLastFrame();
    // The run's end: its recording, its settings saved and closed, the timeline when asked; the exit
    // code is the autopilot's when it finished, else result.
    int Finish(int result);

private:
    bool firstFrameMarked_ = false;
};
