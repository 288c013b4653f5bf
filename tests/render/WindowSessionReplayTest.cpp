/*
 * Plays a short session in an offscreen window while a recorder listens, then replays the
 * recording in a second Runtime that is given no window, and expects equal stored settings and an
 * equal number of analytics events. Each run gets its own Prefs database, so the two can't mix.
 * What the first run produced is copied out before its Runtime goes, because the second starts
 * only after that. Prefs and Application outlive both Runtimes, so the fixture resets them after
 * the test.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/FlightRecorder.h"
#include "app/FlightRecording.h"
#include "app/FlightReplay.h"
#include "app/PlayerInput.h"
#include "content/data/GameData.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/SandboxAnalytics.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UiRenderBridge.h"
#include "tests/engine/PrefsTestSupport.h"
#include "tests/render/NoGlContext.h"

namespace {

// Loaded on the first call and shared, so both Runtimes register their scenes over the same data.
std::shared_ptr<const GameData> Data() {
    static const auto data = std::make_shared<const GameData>(GameData::Load(GameData::DefaultFolder()));
    return data;
}

// A session in a window, played with the mouse: the events go into SDL's own queue and come back
// through the window, as a player's clicks do.
class WindowSessionReplay : public ::testing::Test {
protected:
    static void SetUpTestSuite() { offscreen_ = OffscreenRenderer::Open({1280, 720}, &openError_, 0); }
    static void TearDownTestSuite() { offscreen_.reset(); }
    void TearDown() override {
        Prefs::Close();
        Application::ResetToDefaults();
    }

    static void Click(const char* name) {
        GameObject* target = GameObject::Find(name);
        ASSERT_TRUE(target) << name;
        const auto centre = PlayerInput::CentreOf(*target);
        ASSERT_TRUE(centre) << name;
        // Press and release are stepped separately, two frames each, so they never reach the game
        // in the same frame.
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = 0;
            e.button.x = static_cast<Sint32>(centre->x);
            // SDL counts y down from the top, the centre counts up from the bottom: 700 becomes
            // 20. The 720 must match the window height opened in SetUpTestSuite.
            e.button.y = static_cast<Sint32>(720.0f - centre->y);
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
            Frames(2);
        }
    }
    static void Frames(int n) {
        // The count restarts with each call: Frames(2) steps about 16.67 ms, then 16.79 ms.
        for (int i = 0; i < n; ++i)
            Runtime::Current().Step(1.0 / 60.0 + 0.000123 * (i % 7));  // a window's uneven frames
    }

    static std::unique_ptr<OffscreenRenderer> offscreen_;
    static std::string openError_;
    TempFolder folder;
};
std::unique_ptr<OffscreenRenderer> WindowSessionReplay::offscreen_;
std::string WindowSessionReplay::openError_;

TEST_F(WindowSessionReplay, ClicksThroughTheWindowReplayHeadlessToTheSameSettingsAndEvents) {
    if (!offscreen_) H24_NO_GL_CONTEXT(openError_);
    FlightRecording recording;
    std::vector<PrefsEntry> played;
    size_t events = 0;
    {
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(folder / "played.sqlite"));
        Application::SetInternetReachability(NetworkReachability::NotReachable);
        Runtime rt(RuntimeOptions{false});
        RenderSystem& render = rt.Get<RenderSystem>();
        std::string error;
        ASSERT_TRUE(render.Attach(&offscreen_->window(), &error)) << error;
        UiRenderBridge::Attach(rt, render);
        RegisterGameScenes(rt, Data());
        auto made = std::make_unique<FlightRecorder>(rt, true);
        // The Runtime takes ownership below, so this reference is good only until the block ends.
        FlightRecorder& recorder = *made;
        rt.AddSubsystem(std::move(made));
        // Begun before the scene loads, so the recording covers the session from its first frame.
        recorder.Begin({}, "window session", "Garage", true);
        rt.LoadSceneNow("Garage");
        rt.SetHeadless(true);  // the window's events are still read every frame; nothing needs drawing
        Frames(90);
        Click("ClaimButton");  // a new player's first daily reward
        Frames(30);
        Click("CloseButtonDailyReward");
        Frames(60);
        recording = recorder.Recording();
        played = Prefs::All();
        events = Services::Current().sandboxAnalytics().Events().size();
    }
    // Still reads played.sqlite. Without this check, two runs in which nothing was clicked would
    // agree and pass.
    ASSERT_EQ(Prefs::GetInt("Cash"), 5000) << "the clicks reached the claim button";

    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(folder / "replayed.sqlite"));
    // Fills the new, separate database from the recording before the second Runtime exists.
    FlightReplay::LoadStoredSettings(recording);
    Runtime rt;
    RegisterGameScenes(rt, Data());
    auto made = std::make_unique<FlightReplay>(rt, recording, true, std::cout);
    FlightReplay& replay = *made;
    rt.AddSubsystem(std::move(made));
    replay.Prepare();
    rt.LoadSceneNow(recording.start.scene);
    // A negative time ends the replay; a frame of zero seconds is still stepped.
    for (double s = replay.NextFrameSeconds(); s >= 0.0; s = replay.NextFrameSeconds())
        rt.Step(s);
    EXPECT_EQ(replay.Finish(), 0);
    EXPECT_EQ(Prefs::All(), played);
    EXPECT_EQ(Services::Current().sandboxAnalytics().Events().size(), events);
}

}  // namespace
