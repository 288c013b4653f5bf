#include "app/GameApp.h"

#include <filesystem>
#include <iostream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Random.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsFrameCommit.h"

int GameApp::Run() {
    const std::string prefsPath = options_.prefsPath.empty() ? Prefs::DefaultPath() : options_.prefsPath;
    std::filesystem::path dataFolder = std::filesystem::path(prefsPath).parent_path();
    std::error_code ec;
    if (!dataFolder.empty()) std::filesystem::create_directories(dataFolder, ec);
    Log::AddSink(std::make_shared<FileLogSink>((dataFolder / "hangar24.log").string()));

    if (options_.seed) Random::Seed(*options_.seed);
    if (options_.platform == "ios") Application::SetPlatform(RuntimePlatform::IPhonePlayer);
    if (options_.platform == "desktop") Application::SetPlatform(RuntimePlatform::Desktop);
    if (!Prefs::Open(prefsPath)) Log::Warning("app", "stored settings unavailable; progress won't be kept");

    Runtime runtime(RuntimeOptions{true});
    runtime.Get<PrefsFrameCommit>();
    if (!options_.scene.empty() && !runtime.HasScene(options_.scene)) {
        std::cerr << "hangar24: no scene named '" << options_.scene << "'\n";
        return 2;
    }
    if (!options_.scene.empty()) runtime.LoadSceneNow(options_.scene);

    if (options_.quitAfter) {
        runtime.RunFor(*options_.quitAfter, options_.fps);
    } else {
        runtime.RunRealtime([] { return !Application::IsQuitRequested(); }, options_.fps);
    }
    Prefs::Save();
    Prefs::Close();
    return 0;
}
