/*
 * Carries a run from its first scene to its exit code, around whatever loop plays the frames.
 * StartFirstScene opens the recording and loads the scene, AfterFrame follows each frame, and
 * Finish closes the run and picks the code. The recorder, replayer and reports are optional, so
 * each is tested for null before use.
 */
#include "app/GameSession.h"

#include <malloc.h>
#include <signal.h>

#include <cstdlib>
#include <iostream>

#include "app/DataFolderDigest.h"
#include "app/FlightRecorder.h"
#include "app/FlightRecording.h"
#include "app/FlightReplay.h"
#include "app/ProblemReports.h"
#include "content/data/GameData.h"
#include "content/models/ModelCatalog.h"
#include "engine/core/Runtime.h"
#include "engine/core/StartupTimeline.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

GameSession::StopModelPrebuild::~StopModelPrebuild() {
    ModelCatalog::Shared().StopPrebuild();
}

GameSession::GameSession() = default;
GameSession::~GameSession() = default;

void GameSession::BeginRecording(const std::string& first) {
    if (recorder) recorder->Begin(options.args, DataFolderDigest(gameDataFolder), first, window != nullptr);
    if (replayer) replayer->Prepare();
}

void GameSession::EndRecording() {
    // Comes before the early return, so the reports hear of the end even when no recording was
    // asked for.
    if (reports) reports->SessionEnded();
    if (!recorder || !recorder->begun() || options.recordPath.empty()) return;
    std::string error;
    if (!recorder->WriteTo(options.recordPath, &error))
        std::cerr << "hangar24: recording not written: " << error << '\n';
}

bool GameSession::StartFirstScene() {
    if (!runtime->HasScene(firstScene)) {
        std::cerr << "hangar24: no scene named '" << firstScene << "'\n";
        return false;
    }
    // Must precede the load, so that what the scene does while being built falls inside the
    // recording or replay.
    BeginRecording(firstScene);
    runtime->LoadSceneNow(firstScene);
    StartupTimeline::Process().Mark("scene build (" + firstScene + ")");
    // The model builders' scratch, freed by now, would otherwise stay with the process in the workers'
    // allocation arenas until it quits.
    malloc_trim(0);
    return true;
}

void GameSession::AfterFrame() {
    if (firstFrameMarked_) return;
    firstFrameMarked_ = true;
    StartupTimeline& timeline = StartupTimeline::Process();
    timeline.Mark(window ? "first frame drawn" : "first frame (headless)");
    if (options.timings) timeline.Print(std::cerr);
}

void GameSession::KillIfAskedAtLastFrame() {
    const char* kill = std::getenv("HANGAR24_KILL_AT_LAST_FRAME");
    // SIGKILL can't be caught, so no destructor or later save runs; an empty variable counts as
    // unset.
    if (kill && *kill) raise(SIGKILL);
}

int GameSession::Finish(int result) {
    KillIfAskedAtLastFrame();
    EndRecording();
    settings->Close();
    if (options.timings) {
        StartupTimeline& timeline = StartupTimeline::Process();
        timeline.Mark("quit");
        // With no frame marked, AfterFrame has printed nothing yet, so the whole timeline is due
        // here; otherwise one closing line is enough.
        if (!firstFrameMarked_)
            timeline.Print(std::cerr);
        else
            std::cerr << "start-up timeline                 " << timeline.Now() << " ms at quit\n";
    }
    // -1 means no autopilot verdict: with autopilotExit 3 and result 0 the run returns 3.
    return autopilotExit >= 0 ? autopilotExit : result;
}
