#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/data/GameData.h"
#include "content/scenes/GameScenes.h"
#include "content/scenes/GarageScene.h"
#include "content/scenes/MainGameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/services/AdPosition.h"
#include "engine/services/AdSize.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SandboxAdOverlay.h"
#include "engine/ui/Selectable.h"
#include "game/ads/AdsManager.h"
#include "game/flight/UIManager.h"
#include "game/foundation/PrefKeys.h"
#include "game/menu/MenuManager.h"
#include "tests/flows/TutorialSkipper.h"

namespace {

// Phones held sideways: the common shape, a tablet's and a tall phone's.
struct Shape {
    const char* name;
    glm::ivec2 size;
};
const Shape kShapes[] = {{"16:9", {1280, 720}}, {"4:3", {1024, 768}}, {"19.5:9", {1560, 720}}};

bool Overlap(const UiRect& a, const UiRect& b) {
    return a.position.x < b.position.x + b.size.x && b.position.x < a.position.x + a.size.x &&
           a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y;
}

std::string PathOf(const GameObject* object) {
    std::string path;
    for (const GameObject* o = object; o; o = o->parent())
        path = o->name + (path.empty() ? "" : "/" + path);
    return path;
}

// The shipped scenes laid out headless on a screen of each shape, offline (no ad loads: the room for
// the banners is kept whether or not one has loaded).
class ScreenShapesLayout : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::Close();
        Application::SetInternetReachability(NetworkReachability::NotReachable);
    }
    void TearDown() override {
        Time::timeScale = 1.0f;
        Prefs::Close();
        Application::ResetToDefaults();
    }

    static std::shared_ptr<const GameData> Data() {
        static const auto data = std::make_shared<const GameData>(GameData::Load(GameData::DefaultFolder()));
        return data;
    }

    // Every shown control a finger can press, with its rectangle on the screen.
    struct Control {
        std::string path;
        UiRect rect;
    };
    static std::vector<Control> ShownControls(Runtime& rt, glm::vec2 screen) {
        std::vector<Control> out;
        for (Selectable* s : rt.FindObjectsOfType<Selectable>())
            if (auto rect = s->gameObject()->GetComponent<RectTransform>()->ScreenRect(screen))
                out.push_back({PathOf(s->gameObject()), *rect});
        return out;
    }

    // Each control whole on the screen and clear of the ads that show with it.
    static void ExpectOnScreenAndClear(const std::vector<Control>& controls, const Shape& shape,
                                       const std::vector<UiRect>& ads, const char* where) {
        const glm::vec2 screen(shape.size);
        ASSERT_FALSE(controls.empty()) << where;
        for (const Control& c : controls) {
            const glm::vec2 low = c.rect.position, high = c.rect.position + c.rect.size;
            EXPECT_TRUE(low.x >= -0.5f && low.y >= -0.5f && high.x <= screen.x + 0.5f &&
                        high.y <= screen.y + 0.5f)
                << shape.name << " " << where << ": " << c.path << " leaves the screen";
            for (const UiRect& ad : ads)
                EXPECT_FALSE(Overlap(c.rect, ad))
                    << shape.name << " " << where << ": " << c.path << " under an ad";
        }
    }

    static std::vector<UiRect> TopBanners(const Shape& shape) {
        return {SandboxAdOverlay::BannerRect(AdPosition::TopLeft, AdSize::Banner(), shape.size),
                SandboxAdOverlay::BannerRect(AdPosition::TopRight, AdSize::Banner(), shape.size)};
    }
    static UiRect MediumRectangle(const Shape& shape) {
        return SandboxAdOverlay::BannerRect(AdPosition::BottomLeft, AdSize::MediumRectangle(), shape.size);
    }
};

TEST_F(ScreenShapesLayout, TheFlightsControlsAndThePausePanelStayOnScreenAndClearOfTheAds) {
    for (const Shape& shape : kShapes) {
        Runtime rt;
        RegisterGameScenes(rt, Data());
        rt.Get<InputSystem>().SetScreenSize(glm::vec2(shape.size));
        Prefs::SetInt(PrefKeys::LevelSelected, 8);
        Prefs::SetInt(PrefKeys::PlaneSelected, 0);
        rt.LoadSceneNow("MainGame");
        MainGameScene* scene = MainGameScene::Find();
        ASSERT_NE(scene, nullptr);
        TutorialSkipper::AddTo(rt);
        rt.RunFor(3.0);
        const glm::vec2 screen(shape.size);
        // The launch button of a combat level and the rewind of a missed checkpoint among the rest.
        scene->game->rocketLaunchButton->SetActive(true);
        scene->game->rewindButton->SetActive(true);
        rt.RunFor(0.1);
        const std::vector<Control> flight = ShownControls(rt, screen);
        ExpectOnScreenAndClear(flight, shape, TopBanners(shape), "in flight");
        for (size_t i = 0; i < flight.size(); ++i)
            for (size_t j = i + 1; j < flight.size(); ++j)
                EXPECT_FALSE(Overlap(flight[i].rect, flight[j].rect))
                    << shape.name << ": " << flight[i].path << " and " << flight[j].path << " overlap";
        // The dashboard is no control, but the plane's name on it is read under a banner.
        ASSERT_TRUE(UIManager::instance && UIManager::instance->dashBoard);
        auto dash = UIManager::instance->dashBoard->GetComponent<RectTransform>()->ScreenRect(screen);
        ASSERT_TRUE(dash);
        for (const UiRect& banner : TopBanners(shape))
            EXPECT_FALSE(Overlap(*dash, banner)) << shape.name << ": the dashboard under a banner";

        // Offline no medium rectangle can come: the pause card stays in the middle of the screen.
        ASSERT_TRUE(AdsManager::instance);
        scene->pauseButton->onClick.Invoke();
        rt.RunFor(0.5);
        ASSERT_TRUE(scene->pausePanel->activeInHierarchy()) << shape.name;
        GameObject* card = scene->pausePanel->FindChild("Card");
        ASSERT_TRUE(card);
        auto centred = card->GetComponent<RectTransform>()->ScreenRect(screen);
        ASSERT_TRUE(centred);
        EXPECT_NEAR(centred->position.x + centred->size.x / 2.0f, screen.x / 2.0f, 1.0f) << shape.name;
        scene->resumeButton->onClick.Invoke();
        rt.RunFor(0.2);
        // With the ad network up and the medium rectangle switched on, the card makes room for it.
        AdsManager::instance->isAdNetworkInitialized = true;
        AdsManager::instance->show_mrec_ad = true;
        scene->pauseButton->onClick.Invoke();
        rt.RunFor(0.5);
        ASSERT_TRUE(scene->pausePanel->activeInHierarchy()) << shape.name;
        std::vector<Control> pause;
        for (const Control& c : ShownControls(rt, screen))
            if (c.path.find("PausePanel") != std::string::npos) pause.push_back(c);
        std::vector<UiRect> ads = TopBanners(shape);
        ads.push_back(MediumRectangle(shape));
        ExpectOnScreenAndClear(pause, shape, ads, "paused");
        AdsManager::instance->isAdNetworkInitialized = false;
        Time::timeScale = 1.0f;
        Prefs::Close();
    }
}

TEST_F(ScreenShapesLayout, TheHangarsPanelsStayOnScreenAndClearOfTheBanners) {
    for (const Shape& shape : kShapes) {
        Runtime rt;
        RegisterGameScenes(rt, Data());
        rt.Get<InputSystem>().SetScreenSize(glm::vec2(shape.size));
        rt.LoadSceneNow("Garage");
        GarageScene* garage = GarageScene::Find();
        ASSERT_NE(garage, nullptr);
        rt.RunFor(1.0);
        const glm::vec2 screen(shape.size);
        auto controlsOf = [&](const Ref<GameObject>& panel) {
            std::vector<Control> out;
            for (const Control& c : ShownControls(rt, screen))
                if (c.path.find(panel->name) != std::string::npos) out.push_back(c);
            return out;
        };
        MenuManager& menu = *garage->menu;
        ExpectOnScreenAndClear(controlsOf(menu.menuPanel), shape, TopBanners(shape), "menu");
        menu.menuPanel->SetActive(false);
        menu.levelSelectionPanel->SetActive(true);
        rt.RunFor(0.2);
        ExpectOnScreenAndClear(controlsOf(menu.levelSelectionPanel), shape, TopBanners(shape), "levels");
        menu.levelSelectionPanel->SetActive(false);
        menu.planeSelectionPanel->SetActive(true);
        rt.RunFor(0.2);
        ExpectOnScreenAndClear(controlsOf(menu.planeSelectionPanel), shape, TopBanners(shape), "planes");
        Prefs::Close();
    }
}

}  // namespace
