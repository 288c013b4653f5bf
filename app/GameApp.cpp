#include "app/GameApp.h"

#include <malloc.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <thread>

#include "app/AppStateEvents.h"
#include "app/AppSwitch.h"
#include "app/Autopilot.h"
#include "app/AutopilotPlane.h"
#include "app/AutopilotRun.h"
#include "app/Campaign.h"
#include "app/DataFolderDigest.h"
#include "app/FlightRecorder.h"
#include "app/FlightReplay.h"
#include "app/GameRelaunch.h"
#include "app/ProblemReports.h"
#include "app/ScenarioFile.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioTempFolder.h"
#include "app/SimulatedDeviceClock.h"
#include "app/StoredProgress.h"
#include "app/StoredSelection.h"
#include "content/data/DataError.h"
#include "content/data/GameData.h"
#include "content/models/ModelCatalog.h"
#include "content/scenes/GameScenes.h"
#include "content/scenes/ServicesBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/StartupTimeline.h"
#include "engine/core/Time.h"
#include "engine/flight/FlightInputAxes.h"
#include "engine/platform/Application.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Window.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsFrameCommit.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/SandboxAdOverlay.h"
#include "engine/ui/UiRenderBridge.h"
#include "game/foundation/PrefKeys.h"
#include "game/presentation/DevOverlay.h"
#ifdef __EMSCRIPTEN__
#include "app/WebProbe.h"
#include "engine/platform/web/WebStorageSync.h"
#endif

namespace {

// Where the game's data is read from: the shipped folder, or another one named by HANGAR24_DATA (for
// designers trying out a change, and for tests of bad data).
std::filesystem::path DataFolder() {
    const char* folder = std::getenv("HANGAR24_DATA");
    return folder && *folder ? std::filesystem::path(folder) : GameData::DefaultFolder();
}

// The window, or null with one line saying why the game runs without one.
std::unique_ptr<Window> OpenWindow(bool forScreenshot, int msaa, int width, int height) {
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.msaaSamples = msaa;
    options.hidden = forScreenshot;
    options.vsync = !forScreenshot;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(options, &error);
    // SDL falls back to its offscreen driver when there is no screen: nobody would see that window.
    if (window && !forScreenshot &&
        (window->VideoDriver() == "offscreen" || window->VideoDriver() == "dummy")) {
        error = "only the " + window->VideoDriver() + " video driver is available";
        window.reset();
    }
    if (!window) std::cerr << "hangar24: no display can be opened (" << error << "); running headless\n";
    return window;
}

// The model builders' scratch, freed by now, would otherwise stay with the process in the workers'
// allocation arenas until it quits.
void ReturnFreedMemory() {
    malloc_trim(0);
}

}  // namespace

int GameApp::Run() {
    // A scenario is checked whole before anything runs, and plays on settings of its own unless --prefs
    // names a file: a test never touches the player's progress.
    // A replay plays the recording's run; a scenario it recorded is not read again, its steps are in it.
    const std::shared_ptr<const FlightRecording> replay = options_.replay;
    const bool scenario = !options_.scenarioPath.empty() && !replay;
    ScenarioScript script;
    std::unique_ptr<ScenarioTempFolder> scenarioFolder;
    if (replay) {
        std::error_code exists;
        if (!options_.prefsPath.empty() && std::filesystem::exists(options_.prefsPath, exists)) {
            std::cerr << "hangar24: a replay plays on fresh settings: " << options_.prefsPath
                      << " already exists\n";
            return 2;
        }
        if (options_.prefsPath.empty()) {
            std::string error;
            scenarioFolder = ScenarioTempFolder::Make(&error);
            if (!scenarioFolder) {
                std::cerr << "hangar24: no folder for the replay's settings: " << error << '\n';
                return 1;
            }
            options_.prefsPath = (scenarioFolder->path() / "prefs.sqlite").string();
        }
    }
    if (scenario) {
        script = ReadScenarioFile(options_.scenarioPath);
        if (!script.ok()) {
            for (const std::string& error : script.errors)
                std::cerr << "hangar24: " << error << '\n';
            if (!script.unreadable) std::cerr << ScenarioScript::Summary();
            return 2;
        }
        if (options_.prefsPath.empty()) {
            std::string error;
            scenarioFolder = ScenarioTempFolder::Make(&error);
            if (!scenarioFolder) {
                std::cerr << "hangar24: no folder for the scenario's settings: " << error << '\n';
                return 1;
            }
            options_.prefsPath = (scenarioFolder->path() / "prefs.sqlite").string();
        }
    }
    StartupTimeline& timeline = StartupTimeline::Process();
    const bool screenshot = !options_.screenshotPath.empty();
    // A scenario draws its frames only when asked to: in a window someone watches, or offscreen.
    const char* videoDriver = std::getenv("SDL_VIDEODRIVER");
    const bool offscreen = videoDriver && std::string(videoDriver) == "offscreen";
    const bool wantWindow =
        replay ? options_.window : !options_.headless && (!scenario || options_.window || offscreen);
    // The models need no stored settings and no game data, so their workers start first, while those
    // are read (a first launch creates its settings file) and the window opens.
    PrebuildModels(wantWindow ? SceneDrawing::Drawn : SceneDrawing::Never);
    // However the run ends (the quit scene may end it within a frame), the model workers stop first.
    struct StopPrebuildOnExit {
        ~StopPrebuildOnExit() { ModelCatalog::Shared().StopPrebuild(); }
    } stopPrebuildOnExit;
    timeline.Mark("command line and logs");
    const std::string prefsPath = options_.prefsPath.empty() ? Prefs::DefaultPath() : options_.prefsPath;
    std::filesystem::path dataFolder = std::filesystem::path(prefsPath).parent_path();
    std::error_code ec;
    if (!dataFolder.empty()) std::filesystem::create_directories(dataFolder, ec);
    Log::AddSink(std::make_shared<FileLogSink>((dataFolder / "hangar24.log").string()));

    if (options_.seed) Random::Seed(*options_.seed);
    if (options_.clockOffset) DeviceClock::SetSystemOffset(*options_.clockOffset);
    if (options_.deviceClock) DeviceClock::Override(*options_.deviceClock);
    if (options_.platform == "ios") Application::SetPlatform(RuntimePlatform::IPhonePlayer);
    if (options_.platform == "desktop") Application::SetPlatform(RuntimePlatform::Desktop);
    if (!Prefs::Open(prefsPath)) {
        if (Prefs::OwnedElsewhere()) {
            std::cerr
                << "hangar24: " << prefsPath
                << " is in use by another running game; close it first or pick another file with --prefs\n";
            return 1;
        }
        // The store has said in one line why, and that progress is not being kept.
    }
    // The settings the recorded run started from, before the command line's choices go in as they did.
    if (replay) FlightReplay::LoadStoredSettings(*replay);
    timeline.Mark("stored settings");
    // The command line's choices go in first, as if the menu had made them.
    if (options_.level) Prefs::SetInt(PrefKeys::LevelSelected, *options_.level);

    // The data first: bad data is refused before a window opens, and the models it names start building
    // on workers while the window opens and the renderer starts.
    std::shared_ptr<const GameData> data;
    try {
        data = std::make_shared<const GameData>(GameData::Load(DataFolder()));
    } catch (const DataError& error) {
        std::cerr << "hangar24: bad game data: " << error.what() << '\n';
        Prefs::Close();
        return 1;
    }
    timeline.Mark("game data");
    PrebuildPlaneModels(*data);

    // The interface's sprites are drawn on a worker while the window and its GL context open.
    if (wantWindow) SpriteAtlas::Prepare();
    std::unique_ptr<Window> window = wantWindow ? OpenWindow(screenshot || (scenario && offscreen),
                                                             options_.msaa, options_.width, options_.height)
                                                : nullptr;
    if (window) timeline.Mark("window and GL context (" + window->GlRenderer() + ")");
    if (screenshot && !window) {
        std::cerr << "hangar24: --screenshot needs a window (try SDL_VIDEODRIVER=offscreen)\n";
        return 1;
    }
    if (!window) Application::SetOpenURLRecordOnly(true);  // a run without a screen opens no browser
    // The autopilot demo and the first scene are chosen as the recorded run chose them.
    const bool hadWindow = replay ? replay->start.windowed : window != nullptr;

    Runtime runtime(RuntimeOptions{window == nullptr});
    runtime.Get<PrefsFrameCommit>();
#ifdef __EMSCRIPTEN__
    // In a browser, after the frame's commit: the stored settings copied to the page's store, and the
    // probe a browser test asks what is on the screen.
    runtime.AddSubsystem(std::make_unique<WebStorageSync>());
    WebProbe::Install(runtime);
#endif
    // The window's events are read before the input system latches the frame's touches and keys.
    RenderSystem* render = window ? &runtime.Get<RenderSystem>() : nullptr;
    InputSystem& input = runtime.Get<InputSystem>();
    // Without a window the interface is laid out, and scripts press, on a screen of the asked size.
    if (!window) input.SetScreenSize(glm::vec2(options_.width, options_.height));
    FlightInputAxes::Current().SetStandardAxes(&input);  // the arrow keys and W/A/S/D fly the plane
    auto overlay = std::make_unique<DevOverlay>();
    DevOverlay* devOverlay = overlay.get();
    runtime.AddSubsystem(std::move(overlay));
    if (render) {
        std::string error;
        if (!render->Attach(window.get(), &error)) {
            std::cerr << "hangar24: the renderer can't start (" << error << ")\n";
            return 1;
        }
        // A player's window keeps its frame rate by drawing the world at fewer pixels when it must;
        // pictures and scripts are drawn at every pixel unless told otherwise.
        if (options_.renderScale)
            render->SetWorldScale(*options_.renderScale);
        else
            render->SetWorldScaleAutomatic(!screenshot && !scenario);
        // Set before the interface is attached, so the developer overlay draws on top of it.
        render->uiBuilder = [devOverlay](UiDrawList& out, glm::ivec2 viewport) {
            devOverlay->Paint(out, viewport);
        };
        auto appState = std::make_shared<AppStateEvents>();
        render->eventSink = [appState](const std::vector<WindowEvent>& events) {
            appState->Feed(events);  // minimise, restore, focus: the app-state event
            for (const WindowEvent& e : events)
                if (e.type == WindowEventType::Quit) Application::Quit();
        };
        timeline.Mark("renderer set-up");
        UiRenderBridge::Attach(runtime, *render);
        SandboxAdOverlay::Attach(*render);  // the sandbox's ads and consent form over everything
        // A replay's input is the recording's: the window only shows it, and closing it ends it.
        if (replay)
            render->eventSink = [](const std::vector<WindowEvent>& events) {
                for (const WindowEvent& e : events)
                    if (e.type == WindowEventType::Quit) Application::Quit();
            };
    }

    // The platform services: the sandbox profile, the remote values' source, the analytics and
    // crash-log files beside the stored settings.
    ServicesSetup services;
    services.gameDataFolder = DataFolder();
    services.adsProfile = options_.adsProfile;
    services.remoteConfig = options_.remoteConfig;
    services.outputFolder = dataFolder.string();
    services.offline = options_.offline;
    std::string servicesError;
    if (!ServicesBuilder::SetUp(services, &servicesError)) {
        std::cerr << "hangar24: " << servicesError << '\n';
        Prefs::Close();
        return 2;
    }

    try {
        RegisterGameScenes(runtime, data, window ? SceneDrawing::Drawn : SceneDrawing::Never);
    } catch (const DataError& error) {
        std::cerr << "hangar24: bad game data: " << error.what() << '\n';
        Prefs::Close();
        return 1;
    }
    if (const std::string error = StoredSelection::CheckPlaneOption(*data, options_.plane); !error.empty()) {
        std::cerr << error << '\n';
        Prefs::Close();
        return 2;
    }
    if (options_.plane) Prefs::SetInt(PrefKeys::PlaneSelected, *options_.plane);
    StoredProgress::Repair(*data);
    timeline.Mark("services and scenes registered");

    // The autopilot flies the level when asked, and is the demo of a run without a screen.
    const bool demo = !hadWindow && !options_.quitAfter && options_.scene.empty() &&
                      options_.scenarioPath.empty() && !options_.campaign;
    int autopilotExit = -1;
    if (options_.campaign) {
        InstallCampaign(runtime, data, options_.persona, [&autopilotExit](int exitCode) {
            autopilotExit = exitCode;
            Application::Quit();
        });
    } else if (options_.autopilot || demo) {
        const int level = Prefs::GetInt(PrefKeys::LevelSelected);
        if (level < 0 || level >= static_cast<int>(data->levels.size())) {
            std::cerr << "hangar24: the stored level " << level << " is not a level of this game\n";
            return 2;
        }
        Prefs::SetInt(PrefKeys::PlaneSelected, ChoosePlaneForLevel(*data, level, options_.plane));
        Autopilot* pilot = InstallAutopilot(runtime, [&autopilotExit](const AutopilotResult& result) {
            std::cout << result.ToJson() << std::endl;
            autopilotExit = result.result == "complete" ? 0 : 1;
#ifndef __EMSCRIPTEN__
            Application::Quit();  // a page stays open: the level's end panel waits for the player
#endif
        });
        if (options_.novicePilot) pilot->pilot = Autopilot::Pilot::Novice;
    }

    // The game opens on the splash screen; the autopilot of a single level (and the demo) fly at once.
    const std::string firstScene = (options_.autopilot && !options_.campaign) || demo ? "MainGame" : "Splash";
    const std::string scene = replay                   ? replay->start.scene
                              : options_.scene.empty() ? firstScene
                                                       : options_.scene;

    // Everything that enters the run is recorded when asked (--record); a windowed session keeps its
    // last ten minutes for a problem report. A replay plays one back instead.
    FlightRecorder* recorder = nullptr;
    FlightReplay* replayer = nullptr;
    // A stepped run's device clock follows its simulated time (a scenario's runner does the same; a
    // replay takes it from the recording).
    if ((!window || screenshot) && !scenario && !replay)
        runtime.AddSubsystem(std::make_unique<SimulatedDeviceClock>());
    if (replay) {
        auto player = std::make_unique<FlightReplay>(runtime, *replay, options_.verify, std::cout);
        replayer = player.get();
        runtime.AddSubsystem(std::move(player));
        if (replay->start.dataDigest != DataFolderDigest(DataFolder()))
            std::cout
                << "replay: the game data differs from the recording's; the replay may depart from it\n";
    } else if (!options_.recordPath.empty() || (window && !screenshot && !scenario)) {
        auto made = std::make_unique<FlightRecorder>(runtime, options_.recordPath.empty());
        recorder = made.get();
        runtime.AddSubsystem(std::move(made));
    }
    // A session someone plays keeps its recording for problem reports, beside the crash log.
    ProblemReports* reports = nullptr;
    if (recorder && window && !screenshot && !scenario) {
        ProblemReports::KeepUnfinishedSession(dataFolder, std::cerr);
        auto made = std::make_unique<ProblemReports>(*recorder, dataFolder, std::cerr);
        reports = made.get();
        runtime.AddSubsystem(std::move(made));
    }
    // Right before the first scene is built: the start of the recording, or of its replay.
    auto beginRecording = [&](const std::string& first) {
        if (recorder)
            recorder->Begin(options_.args, DataFolderDigest(DataFolder()), first, window != nullptr);
        if (replayer) replayer->Prepare();
    };
    auto writeRecording = [&] {
        if (reports) reports->SessionEnded();
        if (!recorder || !recorder->begun() || options_.recordPath.empty()) return;
        std::string error;
        if (!recorder->WriteTo(options_.recordPath, &error))
            std::cerr << "hangar24: recording not written: " << error << '\n';
    };
    if (scenario) {
        ScenarioHost host;
        host.runtime = &runtime;
        host.render = render;
        host.fps = options_.fps;
        host.paced = options_.window && window;
        host.defaultScene = scene;
        host.startScene = [&runtime, &timeline, &data,
                           &beginRecording](const std::string& name) -> std::string {
            if (!runtime.HasScene(name)) return "the game has no scene named '" + name + "'";
            StoredProgress::Repair(
                *data);  // settings a script stored before the start, as a launch finds them
            beginRecording(name);
            runtime.LoadSceneNow(name);
            timeline.Mark("scene build (" + name + ")");
            return "";
        };
        host.scriptFolder = std::filesystem::path(options_.scenarioPath).parent_path();
        host.dataFolder = DataFolder();
        host.hasScene = [&runtime](const std::string& name) { return runtime.HasScene(name); };
        // `restart` and `kill`: the same process plays the game's next launch on the same files.
        auto relaunch = std::make_shared<GameRelaunch>(runtime, data, services, prefsPath);
        host.closeGame = [relaunch](bool killed) { relaunch->Close(killed); };
        host.openGame = [relaunch] { return relaunch->Open(); };
        ScenarioRunner runner(std::move(host), std::cout);
        if (std::vector<std::string> missing = runner.Preflight(script); !missing.empty()) {
            for (const std::string& error : missing)
                std::cerr << "hangar24: " << error << '\n';
            Prefs::Close();
            return 2;
        }
        const int code = runner.Run(script);
        writeRecording();
        Prefs::Save();
        Prefs::Close();
        if (options_.timings) {
            // What the start-up costs beside the script's own frames.
            timeline.Mark("scenario steps");
            timeline.Print(std::cerr);
        }
        return code;
    }
    if (!runtime.HasScene(scene)) {
        std::cerr << "hangar24: no scene named '" << scene << "'\n";
        return 2;
    }
    beginRecording(scene);
    runtime.LoadSceneNow(scene);
    timeline.Mark("scene build (" + scene + ")");
    ReturnFreedMemory();
    // After the first frame: what it cost, once, when asked.
    bool firstFrameMarked = false;
    auto afterFrame = [&] {
        if (firstFrameMarked) return;
        firstFrameMarked = true;
        timeline.Mark(window ? "first frame drawn" : "first frame (headless)");
        if (options_.timings) timeline.Print(std::cerr);
    };

    int result = 0;
    if (replayer) {
        // Each frame as long as it was recorded; in a window at the wall clock's pace.
        using Clock = std::chrono::steady_clock;
        auto next = Clock::now();
        for (double seconds = replayer->NextFrameSeconds(); seconds >= 0.0 && !Application::IsQuitRequested();
             seconds = replayer->NextFrameSeconds()) {
            runtime.Step(seconds);
            afterFrame();
            if (window) {
                next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
                std::this_thread::sleep_until(next);
            }
        }
        result = replayer->Finish();
        if (result != 0) autopilotExit = -1;
    } else if (screenshot) {
        // The game time is stepped, not waited for, and only the last frames are drawn. Counted on the
        // real clock: a frozen game (a tutorial step, the pause panel) still reaches the moment.
        const double dt = 1.0 / options_.fps;
        runtime.SetHeadless(true);
        while (Time::unscaledTime + dt < options_.screenshotAt && !Application::IsQuitRequested())
            runtime.Step(dt);
        runtime.SetHeadless(false);
        runtime.Step(dt);
        afterFrame();
        render->RequestScreenshot(options_.screenshotPath);
        runtime.Step(dt);
        timeline.Mark("screenshot written");
        if (!render->lastScreenshotError().empty()) {
            std::cerr << "hangar24: screenshot not written: " << render->lastScreenshotError() << '\n';
            result = 1;
        } else if (render->screenshotPending()) {  // the game quit before the frame was drawn
            std::cerr << "hangar24: screenshot not written: the game ended before the frame at "
                      << options_.screenshotAt << " s was drawn\n";
            result = 1;
        }
    } else if (options_.autopilot && !window) {
        // As fast as the machine goes: the frame clock is the simulated one.
        const double dt = 1.0 / options_.fps;
        while (!Application::IsQuitRequested() && autopilotExit < 0) {
            runtime.Step(dt);
            afterFrame();
        }
    } else if (options_.quitAfter && !window) {
        // Stepped, and ended early when the game quits ("QuitScene").
        // Counted in doubles: a time too long for any whole count of frames (1e20 s) runs until closed.
        const double frames = std::round(*options_.quitAfter * options_.fps);
        for (double frame = 0; frame < frames && !Application::IsQuitRequested(); ++frame) {
            runtime.Step(1.0 / options_.fps);
            afterFrame();
        }
    } else {
        const double end = options_.quitAfter ? *options_.quitAfter : -1.0;
        runtime.RunRealtime(
            [&, end] {
                if (Time::frameCount > 0) afterFrame();
                return !Application::IsQuitRequested() && (end < 0.0 || Time::unscaledTime < end);
            },
            options_.fps);
    }
    writeRecording();
    Prefs::Save();
    Prefs::Close();
    if (options_.timings) {
        timeline.Mark("quit");
        if (!firstFrameMarked)
            timeline.Print(std::cerr);
        else
            std::cerr << "start-up timeline                 " << timeline.Now() << " ms at quit\n";
    }
    return autopilotExit >= 0 ? autopilotExit : result;
}
