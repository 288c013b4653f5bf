/*
 * Plays parts of the main game scene and checks chosen patches of the drawn frames. SetUp builds a
 * fresh Runtime for each test on an offscreen renderer shared by the suite. A test then calls Load
 * first, passes game time with drawing switched off through RunUntilFlying, Run or FlyInto, and
 * calls Draw for the one frame it wants to look at. Patches are given in pixels of the 1280 by 720
 * frame with y running down, so a changed size or HUD layout means new coordinates.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "content/data/GameData.h"
#include "content/models/ModelCatalog.h"
#include "content/scenes/GameScenes.h"
#include "content/scenes/MainGameScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/flight/FlightInputAxes.h"
#include "engine/platform/Application.h"
#include "engine/render/MeshResidency.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/UiRenderBridge.h"
#include "game/flight/CheckPoint.h"
#include "game/flight/GameManager.h"
#include "game/flight/LevelManager.h"
#include "game/foundation/PrefKeys.h"
#include "tests/flows/TutorialSkipper.h"
#include "tests/render/NoGlContext.h"

namespace {

// The game scene drawn offscreen at a phone's landscape shape, frames checked for what a player must
// see. With H24_RENDER_TEST_OUTPUT set the frames are kept as PNGs to look at.
class MainGameRender : public ::testing::Test {
protected:
    // Opened once for the suite. A failure is kept in openError_ and reported by each test's
    // SetUp.
    static void SetUpTestSuite() { offscreen_ = OffscreenRenderer::Open({1280, 720}, &openError_); }
    static void TearDownTestSuite() { offscreen_.reset(); }

    void SetUp() override {
        if (!offscreen_) H24_NO_GL_CONTEXT(openError_);
        Prefs::Close();
        Application::SetInternetReachability(NetworkReachability::NotReachable);
        rt = std::make_unique<Runtime>(RuntimeOptions{false});
        rt->AddSubsystem(std::make_unique<AudioSystem>(AudioOutput::Silent));  // frames only, no sound device
        RenderSystem& render = rt->Get<RenderSystem>();
        std::string error;
        ASSERT_TRUE(render.Attach(&offscreen_->window(), &error)) << error;
        render.afterDraw = [this](glm::ivec2 size) {
            // Only Draw raises the flag, so other drawn frames are not read back.
            if (capture_) frame_ = Screenshot::Capture(size);
        };
        UiRenderBridge::Attach(*rt, render);
        // Static, so the game data is read once and shared by the later tests, while the Runtime
        // is new each time.
        static const auto data = std::make_shared<const GameData>(GameData::Load(GameData::DefaultFolder()));
        RegisterGameScenes(*rt, data);
    }
    void TearDown() override {
        // The Runtime goes first, while the fixture members its draw hook uses and the shared
        // window still exist. The time scale, prefs and application state are global and would
        // otherwise leak into the next test.
        rt.reset();
        Time::timeScale = 1.0f;
        Prefs::Close();
        Application::ResetToDefaults();
    }

    void Load(int level) {
        // The level is chosen through the pref, so it has to be set before the scene loads.
        Prefs::SetInt(PrefKeys::LevelSelected, level);
        rt->LoadSceneNow("MainGame");
        scene = MainGameScene::Find();
        ASSERT_NE(scene, nullptr);
        TutorialSkipper::AddTo(*rt);
    }
    // Until the flight has begun: 1 s, or the level's opening tour.
    void RunUntilFlying() {
        rt->SetHeadless(true);
        // The controls becoming active marks the start of the flight. The limit of 60 * 60 steps
        // of 1/60 s, one minute of game time, keeps a level that does not start from hanging the
        // test.
        for (int frame = 0; frame < 60 * 60 && !scene->game->controls->activeInHierarchy(); ++frame)
            rt->Step(1.0 / 60.0);
        rt->RunFor(0.1, 60);
        rt->SetHeadless(false);
    }
    // Game time passes without drawing (drawing in software is slow); then one frame is drawn.
    void Run(double seconds) {
        rt->SetHeadless(true);
        rt->RunFor(seconds, 60);
        rt->SetHeadless(false);
    }
    // Steps the game by one frame with capturing on and returns that image. The reference is to
    // frame_, which the next Draw overwrites, so take the colours needed before drawing again.
    const Image& Draw(const std::string& name) {
        capture_ = true;
        rt->Step(1.0 / 60.0);
        capture_ = false;
        if (const char* folder = std::getenv("H24_RENDER_TEST_OUTPUT"); folder && *folder) {
            std::string error;
            EXPECT_TRUE(Screenshot::WritePng(frame_, std::string(folder) + "/" + name + ".png", &error))
                << error;
        }
        return frame_;
    }
    GameObject* CheckPointObject(int i) const { return scene->game->currentLevel->checkPoints->GetChild(i); }
    void FlyInto(GameObject* volume) {
        // The plane is put straight onto the volume instead of being flown there; one fixed step
        // then lets the game notice the contact.
        scene->game->SelectedPlane()->transform.SetPosition(volume->transform.position());
        rt->SetHeadless(true);
        rt->Step(Time::fixedDeltaTime);
        rt->SetHeadless(false);
    }

    static inline std::unique_ptr<OffscreenRenderer> offscreen_;
    static inline std::string openError_;
    std::unique_ptr<Runtime> rt;
    MainGameScene* scene = nullptr;
    Image frame_;
    bool capture_ = false;
};

TEST_F(MainGameRender, AFlightShowsTheSkyTheGroundThePlaneAndTheHud) {
    Load(3);  // starts in the air
    RunUntilFlying();
    Run(5.0);
    const Image& image = Draw("main_game_flight");
    ASSERT_FALSE(image.Empty());
    // Covers x 500 to 780 and y 150 to 190, a strip in the upper middle of the frame.
    glm::vec4 sky = image.MeanColor(500, 150, 280, 40);
    EXPECT_GT(sky.b, sky.r) << "a day sky above the horizon";
    // The dashboard sits below the top-left banner's room, top left.
    glm::vec4 dashboard = image.MeanColor(40, 120, 300, 90);
    EXPECT_LT(dashboard.r + dashboard.g + dashboard.b, sky.r + sky.g + sky.b) << "the dark dashboard panel";
    glm::vec4 brake = image.MeanColor(162, 648, 50, 30);
    EXPECT_GT(brake.r, brake.b + 0.3f) << "the red brake lever's handle, at rest, at the bottom left";
    // The ground, the woods, the town and the clouds are sent in tiles, the ones out of view left out:
    // the frame, plane and props included, sends fewer triangles than the world alone has.
    int64_t world = 0;
    for (const char* name : {"Terrain", "Forest", "City", "CloudField"}) {
        const MeshDataLease whole(ModelCatalog::Shared().Get(name));
        // Three indices make one triangle. The lease gives access to the whole mesh, so the sum is
        // what the world would cost with no tile left out.
        world += static_cast<int64_t>(whole.mesh().indices.size() / 3);
    }
    EXPECT_LT(rt->Get<RenderSystem>().renderer()->LastStats().triangles, world);
}

TEST_F(MainGameRender, TheNightLevelIsDark) {
    Load(4);
    Run(6.0);
    const Image& image = Draw("main_game_night");
    glm::vec4 sky = image.MeanColor(500, 150, 280, 40);
    // The three channels together stay below 1, so on average each is below a third of full
    // brightness.
    EXPECT_LT(sky.r + sky.g + sky.b, 1.0f);
}

TEST_F(MainGameRender, TheLevelCompletePanelShowsItsGoldRibbonAndButtons) {
    Load(0);
    RunUntilFlying();
    // The checkpoints are entered in child order up to the last one, which ends the level.
    for (int c = 0; c < scene->game->currentLevel->checkPoints->childCount(); ++c)
        FlyInto(CheckPointObject(c));
    Run(4.0);
    Draw("main_game_end_cutscene");
    Run(7.0);
    // By now 11 seconds have passed since the last checkpoint: 4 before the cutscene frame and 7
    // after it.
    ASSERT_TRUE(scene->levelCompletePanel->activeInHierarchy());
    const Image& image = Draw("main_game_level_complete");
    glm::vec4 ribbon = image.MeanColor(395, 95, 25, 40);
    EXPECT_GT(ribbon.r, 0.8f);
    EXPECT_GT(ribbon.g, 0.6f);
    EXPECT_LT(ribbon.b, 0.4f) << "gold";
}

TEST_F(MainGameRender, ADropIsSeenFromTheGameplayPlanesOwnCamera) {
    Load(2);
    RunUntilFlying();
    // Enters checkpoints 0, 1 and 2; the last of these is the one with the drop.
    for (int c = 0; c <= 2; ++c)
        FlyInto(CheckPointObject(c));
    Run(0.5);
    Draw("main_game_drop_ready");
    CheckPoint& drop = *CheckPointObject(2)->GetComponent<CheckPoint>();
    ASSERT_TRUE(drop.gameplayEndButton);
    // The click handlers are invoked directly, so this does not test whether a touch would reach
    // the button.
    drop.gameplayEndButton->onClick.Invoke();
    Run(2.5);
    const Image& image = Draw("main_game_drop_falling");
    glm::vec4 middle = image.MeanColor(440, 200, 400, 300);
    // A sum of 0.3 is a mean of only 0.1 per channel: enough to tell a picture from black, without
    // fixing what it shows.
    EXPECT_GT(middle.r + middle.g + middle.b, 0.3f) << "a view, not a black screen";
}

TEST_F(MainGameRender, ThePausePanelCoversTheFlight) {
    Load(0);
    Run(1.5);
    scene->pauseButton->onClick.Invoke();
    Run(0.5);
    // The panel's state is what is checked here; the frame drawn next is only for looking at.
    ASSERT_TRUE(scene->pausePanel->activeInHierarchy());
    Draw("main_game_paused");
}

}  // namespace
