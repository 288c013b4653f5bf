/*
 * Renders the splash and the hangar offscreen and judges them by the mean colour of pixel
 * rectangles in the captured frame. One offscreen renderer serves the whole suite, while each test
 * gets a fresh Runtime attached to its window. A test loads a scene, lets it play with Run, then
 * calls Draw, which steps one more frame with capture on and hands back the picture. The
 * rectangles are in pixels of the 1280 by 720 window, so they hold for that size and the present
 * layout.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "content/data/GameData.h"
#include "content/scenes/GameScenes.h"
#include "content/scenes/GarageScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UiRenderBridge.h"
#include "game/foundation/PrefKeys.h"
#include "game/menu/MenuManager.h"

namespace {

// The splash and the hangar menu drawn offscreen at a phone's landscape shape, each panel checked for
// what a player must see. With H24_RENDER_TEST_OUTPUT set the frames are kept as PNGs to look at.
class GarageRender : public ::testing::Test {
protected:
    // When the renderer can't be opened, offscreen_ stays null and openError_ says why, which
    // SetUp turns into a skip.
    static void SetUpTestSuite() { offscreen_ = OffscreenRenderer::Open({1280, 720}, &openError_); }
    static void TearDownTestSuite() { offscreen_.reset(); }

    void SetUp() override {
        if (!offscreen_) GTEST_SKIP() << "no offscreen OpenGL ES 3.0 context here: " << openError_;
        Prefs::Close();
        Application::SetInternetReachability(NetworkReachability::NotReachable);
        rt = std::make_unique<Runtime>(RuntimeOptions{false});
        rt->AddSubsystem(std::make_unique<AudioSystem>(AudioOutput::Silent));
        RenderSystem& render = rt->Get<RenderSystem>();
        std::string error;
        ASSERT_TRUE(render.Attach(&offscreen_->window(), &error)) << error;
        // Runs after a draw, but copies pixels just while Draw has capture_ set, so frame_ keeps
        // the last frame asked for.
        render.afterDraw = [this](glm::ivec2 size) {
            if (capture_) frame_ = Screenshot::Capture(size);
        };
        UiRenderBridge::Attach(*rt, render);
        // Loaded by the first test that gets here and shared, read-only, by the later ones.
        static const auto data = std::make_shared<const GameData>(GameData::Load(GameData::DefaultFolder()));
        RegisterGameScenes(*rt, data);
        Prefs::SetInt(PrefKeys::RewardDay, 7);  // the calendar complete: no reward panel over the menu
    }
    void TearDown() override {
        // The runtime goes first, as it is attached to the offscreen window, which lives on until
        // the suite ends.
        rt.reset();
        Prefs::Close();
        Application::ResetToDefaults();
    }
    // Headless is switched off again at the end, because the step in Draw has to draw for
    // afterDraw to fill frame_.
    void Run(double seconds) {
        rt->SetHeadless(true);
        rt->RunFor(seconds, 60);
        rt->SetHeadless(false);
    }
    // The result refers to frame_, so the next Draw overwrites it: take what you need from one
    // picture before drawing another. An empty output variable counts as unset.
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
    MenuManager& Menu() const { return *GarageScene::Find()->menu; }
    // The sum of three channels, 0 for black to 3 for white.
    static float Brightness(glm::vec4 c) { return c.r + c.g + c.b; }

    static inline std::unique_ptr<OffscreenRenderer> offscreen_;
    static inline std::string openError_;
    std::unique_ptr<Runtime> rt;
    Image frame_;
    bool capture_ = false;
};

TEST_F(GarageRender, TheSplashShowsItsTitleAndThenTheTapButton) {
    rt->LoadSceneNow("Splash");
    Run(2.0);
    const Image& loading = Draw("splash_loading");
    ASSERT_FALSE(loading.Empty());
    // Measured before the second Draw, since loading and ready are the same Image.
    const glm::vec4 loadingBar = loading.MeanColor(500, 455, 280, 8);
    Run(8.0);
    const Image& ready = Draw("splash_tap");
    const glm::vec4 button = ready.MeanColor(560, 440, 160, 30);
    // White or grey has equal red and blue and fails this margin; an orange of red 1.0 and blue
    // 0.1 passes by 0.9.
    EXPECT_GT(button.r, button.b + 0.3f) << "the orange tap button where the loading bar was";
    EXPECT_NE(Brightness(loadingBar), Brightness(button));
}

TEST_F(GarageRender, TheHangarShowsThePlaneOnItsStandUnderTheMainMenu) {
    rt->LoadSceneNow("Garage");
    Run(3.0);
    const Image& image = Draw("garage_menu");
    ASSERT_FALSE(image.Empty());
    const glm::vec4 play = image.MeanColor(560, 615, 160, 30);
    EXPECT_GT(play.r, play.b + 0.3f) << "the orange play button at the bottom";
    // A limit of 2.4 is an average of 0.8 per channel, so a near-white wall at 0.9 each, 2.7 in
    // all, fails.
    const glm::vec4 stand = image.MeanColor(600, 330, 80, 60);
    EXPECT_LT(Brightness(stand), 2.4f) << "the plane and its dark turntable in the middle, not a blank wall";
}

TEST_F(GarageRender, LevelAndPlaneSelectionReadAtAPhonesShape) {
    Prefs::SetInt(PrefKeys::LevelLocked, 9);
    // Has to stay below the price of plane 3, or the purchase further down would not bring up the
    // notice.
    Prefs::SetInt(PrefKeys::Cash, 1250);
    rt->LoadSceneNow("Garage");
    Run(0.5);
    Menu().ShowLevelSelectionPanel();
    Run(3.0);
    ASSERT_TRUE(Menu().levelSelectionPanel->activeInHierarchy());
    Menu().MoveLevelsContainerForward();
    Menu().MoveLevelsContainerForward();
    Menu().MoveLevelsContainerForward();  // levels 10 to 12: next, locked, locked
    // Levels count from 0 here, so 9 is the tenth level, the one LevelLocked was set to.
    Menu().SelectLevel(9);
    Run(2.0);
    Draw("garage_levels");

    Menu().ShowPlaneSelectionPanel();
    Run(1.0);
    ASSERT_TRUE(Menu().planeSelectionPanel->activeInHierarchy());
    Run(1.0);
    const Image& locked = Draw("garage_planes_locked");
    ASSERT_FALSE(locked.Empty());
    EXPECT_TRUE(Menu().lockPanel->activeInHierarchy()) << "the fighter is not owned yet";

    Menu().BuyPlane(3);
    Run(0.5);
    const Image& notice = Draw("garage_not_enough_coins");
    EXPECT_TRUE(Menu().EnoughCoinsPanel->activeInHierarchy());
    // Red is held against green this time: yellow also has far more red than blue, but not more
    // red than green.
    const glm::vec4 ribbon = notice.MeanColor(560, 170, 160, 20);
    EXPECT_GT(ribbon.r, ribbon.g + 0.3f) << "the red ribbon of the notice";
    Menu().CloseEnoughcoinpanel();
    Menu().PlaneSelection(0);
    Run(0.5);
    Draw("garage_planes_owned");
}

}  // namespace
