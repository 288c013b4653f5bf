#include "app/GameBoot.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/AppStateEvents.h"
#include "app/Autopilot.h"
#include "app/AutopilotPlane.h"
#include "app/AutopilotResult.h"
#include "app/AutopilotRun.h"
#include "app/Campaign.h"
#include "app/DataFolderDigest.h"
#include "app/FlightRecorder.h"
#include "app/FlightRecording.h"
#include "app/FlightReplay.h"
#include "app/ProblemReports.h"
#include "app/ScenarioFile.h"
#include "app/SimulatedDeviceClock.h"
#include "app/StoredProgress.h"
#include "app/StoredSelection.h"
#include "content/data/DataError.h"
#include "content/data/GameData.h"
#include "content/scenes/GameScenes.h"
#include "content/scenes/ServicesBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/StartupTimeline.h"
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

using Result = GameBoot::Result;

Result Refused(int exitCode) {
    return Result{nullptr, exitCode};
}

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

// A scenario and a replay play on settings of their own unless --prefs names a file: a test never
// touches the player's progress.
bool UseOwnSettingsFolder(GameSession& session, const char* forWhat) {
    if (!session.options.prefsPath.empty()) return true;
    std::string error;
    session.scenarioFolder = ScenarioTempFolder::Make(&error);
    if (!session.scenarioFolder) {
        std::cerr << "hangar24: no folder for the " << forWhat << "'s settings: " << error << '\n';
        return false;
    }
    session.options.prefsPath = (session.scenarioFolder->path() / "prefs.sqlite").string();
    return true;
}

// The renderer attached to the window, the interface and the sandbox's ads drawn over the world.
bool AttachRenderer(GameSession& session, DevOverlay* devOverlay) {
    RenderSystem* render = session.render;
    std::string error;
    if (!render->Attach(session.window.get(), &error)) {
        std::cerr << "hangar24: the renderer can't start (" << error << ")\n";
        return false;
    }
    // A player's window keeps its frame rate by drawing the world at fewer pixels when it must;
    // pictures and scripts are drawn at every pixel unless told otherwise.
    if (session.options.renderScale)
        render->SetWorldScale(*session.options.renderScale);
    else
        render->SetWorldScaleAutomatic(!session.screenshot() && !session.scenario);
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
    StartupTimeline::Process().Mark("renderer set-up");
    UiRenderBridge::Attach(*session.runtime, *render);
    SandboxAdOverlay::Attach(*render);  // the sandbox's ads and consent form over everything
    // A replay's input is the recording's: the window only shows it, and closing it ends it.
    if (session.replay)
        render->eventSink = [](const std::vector<WindowEvent>& events) {
            for (const WindowEvent& e : events)
                if (e.type == WindowEventType::Quit) Application::Quit();
        };
    return true;
}

// The autopilot flies the level when asked, and is the demo of a run without a screen; the campaign
// plays the whole game. Returns false when the stored level is none of this game's.
bool InstallPilot(GameSession& session, bool demo) {
    const AppOptions& options = session.options;
    GameSession* playing = &session;
    if (options.campaign) {
        InstallCampaign(*session.runtime, session.data, options.persona, [playing](int exitCode) {
            playing->autopilotExit = exitCode;
            Application::Quit();
        });
    } else if (options.autopilot || demo) {
        const int level = Prefs::GetInt(PrefKeys::LevelSelected);
        if (level < 0 || level >= static_cast<int>(session.data->levels.size())) {
            std::cerr << "hangar24: the stored level " << level << " is not a level of this game\n";
            return false;
        }
        Prefs::SetInt(PrefKeys::PlaneSelected, ChoosePlaneForLevel(*session.data, level, options.plane));
        Autopilot* pilot = InstallAutopilot(*session.runtime, [playing](const AutopilotResult& result) {
            std::cout << result.ToJson() << std::endl;
            playing->autopilotExit = result.result == "complete" ? 0 : 1;
#ifndef __EMSCRIPTEN__
            Application::Quit();  // a page stays open: the level's end panel waits for the player
#endif
        });
        if (options.novicePilot) pilot->pilot = Autopilot::Pilot::Novice;
    }
    return true;
}

// Everything that enters the run is recorded when asked (--record); a windowed session keeps its last
// ten minutes for a problem report. A replay plays one back instead.
void InstallRecording(GameSession& session) {
    const AppOptions& options = session.options;
    Runtime& runtime = *session.runtime;
    const bool played = session.window && !session.screenshot() && !session.scenario;
    // A stepped run's device clock follows its simulated time (a scenario's runner does the same; a
    // replay takes it from the recording).
    if ((!session.window || session.screenshot()) && !session.scenario && !session.replay)
        runtime.AddSubsystem(std::make_unique<SimulatedDeviceClock>());
    if (session.replay) {
        auto player = std::make_unique<FlightReplay>(runtime, *session.replay, options.verify, std::cout);
        session.replayer = player.get();
        runtime.AddSubsystem(std::move(player));
        if (session.replay->start.dataDigest != DataFolderDigest(session.gameDataFolder))
            std::cout
                << "replay: the game data differs from the recording's; the replay may depart from it\n";
    } else if (!options.recordPath.empty() || played) {
        auto made = std::make_unique<FlightRecorder>(runtime, options.recordPath.empty());
        session.recorder = made.get();
        runtime.AddSubsystem(std::move(made));
    }
    // A session someone plays keeps its recording for problem reports, beside the crash log.
    if (session.recorder && played) {
        ProblemReports::KeepUnfinishedSession(session.dataFolder, std::cerr);
        auto made = std::make_unique<ProblemReports>(*session.recorder, session.dataFolder, std::cerr);
        session.reports = made.get();
        runtime.AddSubsystem(std::move(made));
    }
}

}  // namespace

GameBoot::Result GameBoot::Boot(AppOptions options) {
    auto session = std::make_unique<GameSession>();
    GameSession& s = *session;
    s.options = std::move(options);
    const AppOptions& o = s.options;
    // A scenario is checked whole before anything runs. A replay plays the recording's run; a scenario
    // it recorded is not read again, its steps are in it.
    s.replay = o.replay;
    s.scenario = !o.scenarioPath.empty() && !s.replay;
    if (s.replay) {
        std::error_code exists;
        if (!o.prefsPath.empty() && std::filesystem::exists(o.prefsPath, exists)) {
            std::cerr << "hangar24: a replay plays on fresh settings: " << o.prefsPath << " already exists\n";
            return Refused(2);
        }
        if (!UseOwnSettingsFolder(s, "replay")) return Refused(1);
    }
    if (s.scenario) {
        s.script = ReadScenarioFile(o.scenarioPath);
        if (!s.script.ok()) {
            for (const std::string& error : s.script.errors)
                std::cerr << "hangar24: " << error << '\n';
            if (!s.script.unreadable) std::cerr << ScenarioScript::Summary();
            return Refused(2);
        }
        if (!UseOwnSettingsFolder(s, "scenario")) return Refused(1);
    }
    StartupTimeline& timeline = StartupTimeline::Process();
    // A scenario draws its frames only when asked to: in a window someone watches, or offscreen.
    const char* videoDriver = std::getenv("SDL_VIDEODRIVER");
    const bool offscreen = videoDriver && std::string(videoDriver) == "offscreen";
    const bool wantWindow = s.replay ? o.window : !o.headless && (!s.scenario || o.window || offscreen);
    // The models need no stored settings and no game data, so their workers start first, while those
    // are read (a first launch creates its settings file) and the window opens.
    PrebuildModels(wantWindow ? SceneDrawing::Drawn : SceneDrawing::Never);
    timeline.Mark("command line and logs");
    s.prefsPath = o.prefsPath.empty() ? Prefs::DefaultPath() : o.prefsPath;
    s.dataFolder = std::filesystem::path(s.prefsPath).parent_path();
    s.gameDataFolder = DataFolder();
    std::error_code ec;
    if (!s.dataFolder.empty()) std::filesystem::create_directories(s.dataFolder, ec);
    Log::AddSink(std::make_shared<FileLogSink>((s.dataFolder / "hangar24.log").string()));

    if (o.seed) Random::Seed(*o.seed);
    if (o.clockOffset) DeviceClock::SetSystemOffset(*o.clockOffset);
    if (o.deviceClock) DeviceClock::Override(*o.deviceClock);
    if (o.platform == "ios") Application::SetPlatform(RuntimePlatform::IPhonePlayer);
    if (o.platform == "desktop") Application::SetPlatform(RuntimePlatform::Desktop);
    s.settings = std::make_unique<SettingsSession>(s.prefsPath);
    if (s.settings->ownedElsewhere()) {
        std::cerr << "hangar24: " << s.prefsPath
                  << " is in use by another running game; close it first or pick another file with --prefs\n";
        return Refused(1);
    }
    // The settings the recorded run started from, before the command line's choices go in as they did.
    if (s.replay) FlightReplay::LoadStoredSettings(*s.replay);
    timeline.Mark("stored settings");
    // The command line's choices go in first, as if the menu had made them.
    if (o.level) Prefs::SetInt(PrefKeys::LevelSelected, *o.level);

    // The data first: bad data is refused before a window opens, and the models it names start building
    // on workers while the window opens and the renderer starts.
    try {
        s.data = std::make_shared<const GameData>(GameData::Load(s.gameDataFolder));
    } catch (const DataError& error) {
        std::cerr << "hangar24: bad game data: " << error.what() << '\n';
        return Refused(1);
    }
    timeline.Mark("game data");
    PrebuildPlaneModels(*s.data);

    // The interface's sprites are drawn on a worker while the window and its GL context open.
    if (wantWindow) SpriteAtlas::Prepare();
    if (wantWindow)
        s.window = OpenWindow(s.screenshot() || (s.scenario && offscreen), o.msaa, o.width, o.height);
    if (s.window) timeline.Mark("window and GL context (" + s.window->GlRenderer() + ")");
    if (s.screenshot() && !s.window) {
        std::cerr << "hangar24: --screenshot needs a window (try SDL_VIDEODRIVER=offscreen)\n";
        return Refused(1);
    }
    if (!s.window) Application::SetOpenURLRecordOnly(true);  // a run without a screen opens no browser
    // The autopilot demo and the first scene are chosen as the recorded run chose them.
    s.hadWindow = s.replay ? s.replay->start.windowed : s.window != nullptr;

    s.runtime = std::make_unique<Runtime>(RuntimeOptions{s.window == nullptr});
    Runtime& runtime = *s.runtime;
    runtime.Get<PrefsFrameCommit>();
#ifdef __EMSCRIPTEN__
    // In a browser, after the frame's commit: the stored settings copied to the page's store, and the
    // probe a browser test asks what is on the screen.
    runtime.AddSubsystem(std::make_unique<WebStorageSync>());
    WebProbe::Install(runtime);
#endif
    // The window's events are read before the input system latches the frame's touches and keys.
    s.render = s.window ? &runtime.Get<RenderSystem>() : nullptr;
    InputSystem& input = runtime.Get<InputSystem>();
    // Without a window the interface is laid out, and scripts press, on a screen of the asked size.
    if (!s.window) input.SetScreenSize(glm::vec2(o.width, o.height));
    FlightInputAxes::Current().SetStandardAxes(&input);  // the arrow keys and W/A/S/D fly the plane
    auto overlay = std::make_unique<DevOverlay>();
    DevOverlay* devOverlay = overlay.get();
    runtime.AddSubsystem(std::move(overlay));
    if (s.render && !AttachRenderer(s, devOverlay)) return Refused(1);

    // The platform services: the sandbox profile, the remote values' source, the analytics and
    // crash-log files beside the stored settings.
    s.services.gameDataFolder = s.gameDataFolder;
    s.services.adsProfile = o.adsProfile;
    s.services.remoteConfig = o.remoteConfig;
    s.services.outputFolder = s.dataFolder.string();
    s.services.offline = o.offline;
    std::string servicesError;
    if (!ServicesBuilder::SetUp(s.services, &servicesError)) {
        std::cerr << "hangar24: " << servicesError << '\n';
        return Refused(2);
    }

    try {
        RegisterGameScenes(runtime, s.data, s.window ? SceneDrawing::Drawn : SceneDrawing::Never);
    } catch (const DataError& error) {
        std::cerr << "hangar24: bad game data: " << error.what() << '\n';
        return Refused(1);
    }
    if (const std::string error = StoredSelection::CheckPlaneOption(*s.data, o.plane); !error.empty()) {
        std::cerr << error << '\n';
        return Refused(2);
    }
    if (o.plane) Prefs::SetInt(PrefKeys::PlaneSelected, *o.plane);
    StoredProgress::Repair(*s.data);
    timeline.Mark("services and scenes registered");

    const bool demo =
        !s.hadWindow && !o.quitAfter && o.scene.empty() && o.scenarioPath.empty() && !o.campaign;
    if (!InstallPilot(s, demo)) return Refused(2);

    // The game opens on the splash screen; the autopilot of a single level (and the demo) fly at once.
    const std::string opening = (o.autopilot && !o.campaign) || demo ? "MainGame" : "Splash";
    s.firstScene = s.replay ? s.replay->start.scene : o.scene.empty() ? opening : o.scene;
    InstallRecording(s);
    return Result{std::move(session), 0};
}
