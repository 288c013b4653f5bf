/*
 * Lays out the flight and hangar scenes on screens of several shapes and checks by rectangles that
 * nothing leaves the screen or covers what it must not. Each pass builds a fresh Runtime, sets the
 * screen size and the stored level or plane, loads the scene, and runs it briefly so that the
 * layout settles. Rectangles then come from the placed interface, from the draw list or from the
 * plane's projected triangles, and the two Overlap functions compare them. Prefs, Application and
 * Time::timeScale are shared by the whole process, so they are put back between passes or tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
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
#include "engine/nav/Minimap.h"
#include "engine/nav/WaypointIndicator.h"
#include "engine/platform/Application.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshResidency.h"
#include "engine/render/RenderCamera.h"
#include "engine/render/UiDrawList.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/FreeLookCamera.h"
#include "engine/services/AdPosition.h"
#include "engine/services/AdSize.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SandboxAdOverlay.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "game/ads/AdsManager.h"
#include "game/common/Required.h"
#include "game/flight/GameManager.h"
#include "game/flight/UIManager.h"
#include "game/foundation/PrefKeys.h"
#include "game/menu/MenuManager.h"
#include "game/presentation/DevOverlay.h"
#include "tests/flows/TutorialSkipper.h"

namespace {

// Phones held sideways: the common shape, a tablet's and a tall phone's.
struct Shape {
    // Used in the failure messages, to tell which screen a check failed on.
    const char* name;
    // Width and height in pixels.
    glm::ivec2 size;
};
const Shape kShapes[] = {{"16:9", {1280, 720}}, {"4:3", {1024, 768}}, {"19.5:9", {1560, 720}}};

// The comparisons are strict, so rectangles that only touch do not overlap: one from 0 to 10 and
// one from 10 to 20 are clear of each other.
bool Overlap(const UiRect& a, const UiRect& b) {
    return a.position.x < b.position.x + b.size.x && b.position.x < a.position.x + a.size.x &&
           a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y;
}

// A projected triangle against a rectangle, by separating axes: the rectangle's two and the triangle's
// three edge normals.
bool Overlap(const std::array<glm::vec2, 3>& triangle, const UiRect& r) {
    const std::array<glm::vec2, 4> corners = {r.position, r.position + glm::vec2(r.size.x, 0.0f),
                                              r.position + r.size, r.position + glm::vec2(0.0f, r.size.y)};
    // The rectangle's sides are parallel to the screen's, so its two axes are simply x and y.
    std::vector<glm::vec2> axes = {{1.0f, 0.0f}, {0.0f, 1.0f}};
    for (int i = 0; i < 3; ++i) {
        // The normal keeps the edge's length, which scales both projections alike and does not
        // change the comparison. An edge of no length gives a zero axis, on which both shapes
        // project to 0, so such a triangle counts as clear.
        const glm::vec2 edge = triangle[(i + 1) % 3] - triangle[i];
        axes.emplace_back(-edge.y, edge.x);
    }
    for (const glm::vec2& axis : axes) {
        // The limits start far outside any screen, so the first point projected replaces them.
        float t0 = 1e30f, t1 = -1e30f, r0 = 1e30f, r1 = -1e30f;
        for (const glm::vec2& p : triangle)
            t0 = std::min(t0, glm::dot(p, axis)), t1 = std::max(t1, glm::dot(p, axis));
        for (const glm::vec2& p : corners)
            r0 = std::min(r0, glm::dot(p, axis)), r1 = std::max(r1, glm::dot(p, axis));
        // One axis with a gap is enough. Take a square from (0,0) to (10,10) and a triangle
        // (8,18), (18,8), (18,18): their x and y ranges overlap, but along the slanted edge's
        // normal (10,10) the square ends at 200 and the triangle starts at 260. A mere touch
        // counts as a gap too.
        if (t1 <= r0 || r1 <= t0) return false;
    }
    // Two convex shapes with no gap on any of these axes must overlap.
    return true;
}

// Where an interface object is drawn, shown or not: pixels from the top left.
UiRect DrawRect(const GameObject* object, glm::vec2 screen) {
    // An object without a placement gives an empty rectangle at the origin.
    const auto placed = UiLayout::Place(object, screen);
    return placed ? placed->ToDrawRect(screen.y) : UiRect{};
}

// Walks from the object up to its root and puts each name in front, as in
// "PanelsCanvas/PausePanel/Card". The tests use these paths in messages and to pick out the
// controls of one panel.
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
    // The stored settings and the network state belong to the process, so both are set before a
    // scene can read them.
    void SetUp() override {
        Prefs::Close();
        Application::SetInternetReachability(NetworkReachability::NotReachable);
    }
    // A failed ASSERT leaves a test at once, possibly while the game is paused, so the time scale
    // is restored here as well as in the test body.
    void TearDown() override {
        Time::timeScale = 1.0f;
        Prefs::Close();
        Application::ResetToDefaults();
    }

    // Loaded on first use and then shared by the runtimes of all passes. It is const, so no pass
    // can change what the next one sees.
    static std::shared_ptr<const GameData> Data() {
        static const auto data = std::make_shared<const GameData>(GameData::Load(GameData::DefaultFolder()));
        return data;
    }

    // Every shown control a finger can press, with its rectangle on the screen.
    struct Control {
        std::string path;
        // In pixels, on the screen given to ShownControls.
        UiRect rect;
    };
    // Collects the controls as they are now, so it has to be called again after a panel opens or
    // closes. A control without a screen rectangle is left out. Each Selectable is expected to
    // have a RectTransform, which is used without a check.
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
        // With no controls the loop would pass without checking anything, so an empty list is a
        // failure of its own.
        ASSERT_FALSE(controls.empty()) << where;
        for (const Control& c : controls) {
            const glm::vec2 low = c.rect.position, high = c.rect.position + c.rect.size;
            // Half a pixel of slack lets a control that sits flush with the border pass despite
            // rounding.
            EXPECT_TRUE(low.x >= -0.5f && low.y >= -0.5f && high.x <= screen.x + 0.5f &&
                        high.y <= screen.y + 0.5f)
                << shape.name << " " << where << ": " << c.path << " leaves the screen";
            for (const UiRect& ad : ads)
                EXPECT_FALSE(Overlap(c.rect, ad))
                    << shape.name << " " << where << ": " << c.path << " under an ad";
        }
    }

    // The places come from the overlay's own calculation, so the checks need no ad to be loaded.
    static std::vector<UiRect> TopBanners(const Shape& shape) {
        return {SandboxAdOverlay::BannerRect(AdPosition::TopLeft, AdSize::Banner(), shape.size),
                SandboxAdOverlay::BannerRect(AdPosition::TopRight, AdSize::Banner(), shape.size)};
    }
    // The larger ad at the bottom left, which matters only while the game is paused.
    static UiRect MediumRectangle(const Shape& shape) {
        return SandboxAdOverlay::BannerRect(AdPosition::BottomLeft, AdSize::MediumRectangle(), shape.size);
    }
};

TEST_F(ScreenShapesLayout, TheFlightsControlsAndThePausePanelStayOnScreenAndClearOfTheAds) {
    for (const Shape& shape : kShapes) {
        Runtime rt;
        RegisterGameScenes(rt, Data());
        rt.Get<InputSystem>().SetScreenSize(glm::vec2(shape.size));
        // The level and the plane are stored before the scene loads, since they decide what it
        // builds.
        Prefs::SetInt(PrefKeys::LevelSelected, 8);
        Prefs::SetInt(PrefKeys::PlaneSelected, 0);
        rt.LoadSceneNow("MainGame");
        MainGameScene* scene = MainGameScene::Find();
        ASSERT_NE(scene, nullptr);
        // Added before the first frames run, so that no lesson stands in the way of the controls.
        TutorialSkipper::AddTo(rt);
        rt.RunFor(3.0);
        const glm::vec2 screen(shape.size);
        // The launch button of a combat level and the rewind of a missed checkpoint among the rest.
        scene->game->rocketLaunchButton->SetActive(true);
        // Both buttons depend on the state of the mission, so they are switched on by hand and
        // given a few frames to be laid out.
        scene->game->rewindButton->SetActive(true);
        rt.RunFor(0.1);
        const std::vector<Control> flight = ShownControls(rt, screen);
        ExpectOnScreenAndClear(flight, shape, TopBanners(shape), "in flight");
        // Starting j after i compares each pair once and no control with itself.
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
        // The card's place is taken half a second after the press, when the panel has opened. Only
        // its horizontal centre is checked, to within a pixel.
        auto centred = card->GetComponent<RectTransform>()->ScreenRect(screen);
        ASSERT_TRUE(centred);
        EXPECT_NEAR(centred->position.x + centred->size.x / 2.0f, screen.x / 2.0f, 1.0f) << shape.name;
        // The game is resumed so that the second pause opens the panel anew, with the ad settings
        // changed in between.
        scene->resumeButton->onClick.Invoke();
        rt.RunFor(0.2);
        // With the ad network up and the medium rectangle switched on, the card makes room for it.
        AdsManager::instance->isAdNetworkInitialized = true;
        // Both flags are set before the pause button is pressed, so the card is placed with the ad
        // already expected.
        AdsManager::instance->show_mrec_ad = true;
        scene->pauseButton->onClick.Invoke();
        rt.RunFor(0.5);
        ASSERT_TRUE(scene->pausePanel->activeInHierarchy()) << shape.name;
        std::vector<Control> pause;
        // The flight's controls may still be listed behind the panel, so only those with the panel
        // in their path are kept.
        for (const Control& c : ShownControls(rt, screen))
            if (c.path.find("PausePanel") != std::string::npos) pause.push_back(c);
        std::vector<UiRect> ads = TopBanners(shape);
        ads.push_back(MediumRectangle(shape));
        ExpectOnScreenAndClear(pause, shape, ads, "paused");
        // The flag and the time scale are put back before the next shape, whose frames would
        // otherwise start in a paused game.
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
        // Selects by the panel's name in the path and collects afresh on each call, because the
        // panels are switched between the calls.
        auto controlsOf = [&](const Ref<GameObject>& panel) {
            std::vector<Control> out;
            for (const Control& c : ShownControls(rt, screen))
                if (c.path.find(panel->name) != std::string::npos) out.push_back(c);
            return out;
        };
        MenuManager& menu = *garage->menu;
        ExpectOnScreenAndClear(controlsOf(menu.menuPanel), shape, TopBanners(shape), "menu");
        // One panel is hidden before the next is shown, so each is checked alone, and the short
        // run lets the new one be laid out.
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

// The next gate off screen in any direction, ahead or behind: its edge arrow and distance stay whole on
// the screen and clear of the dashboard and the minimap, which are drawn over them.
TEST_F(ScreenShapesLayout, TheNextGatesEdgeArrowStaysOnScreenAndClearOfTheDashboardAndMinimap) {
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
        // The level's own indicators would draw arrows as well. With them off, the arrow found in
        // the draw list can only belong to the gate made below.
        for (WaypointIndicator* other : rt.FindObjectsOfType<WaypointIndicator>())
            other->SetEnabled(false);
        GameObject* gate = nullptr;
        {
            // The scene is already loaded, so the gate and its indicator are made inside a build
            // scope for this runtime. The scope closes before the next frame runs.
            Runtime::BuildScope build(rt);
            gate = GameObject::Create("Gate");
            GameObject::Create("GateIndicator")->AddComponent<WaypointIndicator>()->target = gate;
        }
        rt.RunFor(0.1);
        // These rectangles are taken once, as no frame runs during the sweep below.
        std::vector<std::pair<const char*, UiRect>> keepClear = {
            {"the dashboard",
             *UIManager::instance->dashBoard->GetComponent<RectTransform>()->ScreenRect(screen)},
            {"the minimap",
             *scene->game->miniMap->gameObject()->GetComponent<RectTransform>()->ScreenRect(screen)}};
        // Sliding out from under those must not put it under the levers or the stick instead.
        for (const char* control : {"ThrottleLever", "BrakeLever", "Joystick"})
            keepClear.emplace_back(
                control,
                *scene->game->controls->FindChild(control)->GetComponent<RectTransform>()->ScreenRect(
                    screen));
        // One pose serves the entire sweep: only the gate moves, and the draw list is rebuilt
        // without stepping the game.
        const CameraPose pose = Required(CameraBrain::Current()).OutputPose();
        for (float ahead : {-300.0f, 300.0f}) {  // camera space looks down -z: in front, then behind
            for (int degrees = 0; degrees < 360; degrees += 10) {
                const float a = glm::radians(static_cast<float>(degrees));  // clockwise from up
                // 0 degrees puts the gate at (0, 4000), straight up, and 90 degrees at (4000, 0),
                // to the right. With 4000 across and 300 along the view it lies about 86 degrees
                // off the axis, well outside the picture both in front and behind.
                const glm::vec3 local(std::sin(a) * 4000.0f, std::cos(a) * 4000.0f, ahead);
                gate->transform.SetPosition(pose.position + pose.rotation * local);
                // A new list for each position, so that it holds the marks of this one gate
                // position only.
                UiDrawList drawn;
                BuildUiDrawList(rt, screen, drawn);
                std::vector<UiRect> mark;  // the arrow and the backing of its distance
                const std::vector<UiCommand>& commands = drawn.Commands();
                for (size_t i = 0; i < commands.size(); ++i) {
                    if (commands[i].kind == UiCommandKind::Image && commands[i].sprite == SpriteId::Arrow)
                        mark.push_back(commands[i].rect);
                    // The distance is recognised by its ending " m". The command just before it
                    // draws its backing, and the test on i keeps the first command from reaching
                    // before the list.
                    if (commands[i].kind == UiCommandKind::Text && commands[i].text.ends_with(" m") && i > 0)
                        mark.push_back(commands[i - 1].rect);
                }
                // Exactly one arrow and one backing. Fewer would mean the mark was not drawn, more
                // that something else was taken for it.
                ASSERT_EQ(mark.size(), 2u) << shape.name << " at " << degrees << " degrees";
                for (const UiRect& part : mark) {
                    const glm::vec2 low = part.position, high = part.position + part.size;
                    // No slack here, unlike for the controls: both parts must lie fully inside the
                    // screen.
                    EXPECT_TRUE(low.x >= 0.0f && low.y >= 0.0f && high.x <= screen.x && high.y <= screen.y)
                        << shape.name << " at " << degrees << " degrees, " << (ahead < 0 ? "ahead" : "behind")
                        << ": off the edge";
                    for (const auto& [name, rect] : keepClear)
                        EXPECT_FALSE(Overlap(part, rect))
                            << shape.name << " at " << degrees << " degrees, "
                            << (ahead < 0 ? "ahead" : "behind") << ": under " << name;
                }
            }
        }
        Prefs::Close();
    }
}

// The plane on the hangar's stand, turned every way as the view circles it: no triangle of it under a
// button of the main menu, on any screen shape, for the biggest planes (cargo wings, a rotor). The
// frame-time readout (F3) stays clear of those buttons and of PLAY too.
TEST_F(ScreenShapesLayout, TheHangarsPlaneStaysClearOfTheMenuButtonsAsTheViewCircles) {
    for (int plane : {4, 5, 10}) {
        for (const Shape& shape : kShapes) {
            Runtime rt;
            RegisterGameScenes(rt, Data());
            rt.Get<InputSystem>().SetScreenSize(glm::vec2(shape.size));
            Prefs::SetInt(PrefKeys::PlaneSelected, plane);
            rt.LoadSceneNow("Garage");
            GarageScene* garage = GarageScene::Find();
            ASSERT_NE(garage, nullptr);
            rt.RunFor(0.5);
            const glm::vec2 screen(shape.size);
            MenuManager& menu = *garage->menu;
            // The button list is indexed by plane number, and at() throws if the number is not in
            // it. The model must be showing, or the sweep would examine a plane that nobody sees.
            GameObject* model = menu.planesButton.at(static_cast<size_t>(plane)).model.get();
            ASSERT_TRUE(model && model->activeInHierarchy()) << shape.name;
            std::vector<Control> beside;
            // These are placed by DrawRect, which does not depend on their being shown at the
            // moment.
            for (const Ref<Button>& button :
                 {garage->settingsButton, garage->dailyRewardButton, garage->acheivementButton,
                  garage->rateUsButton, garage->moreGamesButton, garage->privacyButton, garage->quitButton})
                beside.push_back({PathOf(button->gameObject()), DrawRect(button->gameObject(), screen)});
            const UiRect readout = DevOverlay::FrameTimesPanel(shape.size);
            for (const Control& c : beside)
                EXPECT_FALSE(Overlap(readout, c.rect)) << shape.name << ": the frame times over " << c.path;
            EXPECT_FALSE(Overlap(readout, DrawRect(garage->playButton->gameObject(), screen)))
                << shape.name << ": the frame times over PLAY";
            for (int degrees = 0; degrees < 360; degrees += 15) {
                // Turns the view by hand and runs one frame, so that the camera takes up the new
                // angle before its pose is read.
                menu.MenuCamera->xAxisValue = static_cast<float>(degrees);
                rt.RunFor(1.0 / 60.0);
                const CameraPose pose = Required(CameraBrain::Current()).OutputPose();
                // A camera built from the pose is enough to project points, so nothing has to be
                // rendered.
                RenderCamera camera;
                camera.position = pose.position;
                camera.rotation = pose.rotation;
                camera.verticalFovDegrees = pose.fieldOfView;
                // Counts the triangles of this view, so that a model without any can't pass
                // unnoticed.
                size_t triangles = 0;
                for (MeshRenderer* part : model->GetComponentsInChildren<MeshRenderer>()) {
                    // The lease is held while the mesh's vertices and indices are read, and ends
                    // with this part's pass through the loop.
                    const MeshDataLease lease(*part->mesh);
                    const glm::mat4 world = part->gameObject()->transform.LocalToWorldMatrix();
                    const Mesh& mesh = *part->mesh;
                    // Three indices make a triangle. The bound i + 2 keeps the last read inside
                    // the list even if its length is not a multiple of three.
                    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3, ++triangles) {
                        std::array<glm::vec2, 3> onScreen;
                        for (int k = 0; k < 3; ++k) {
                            // Vertices are stored in the part's own space, and the matrix takes
                            // them to the world, including the transforms of the parents.
                            const glm::vec3 p =
                                world * glm::vec4(mesh.vertices.at(mesh.indices[i + k]).position, 1.0f);
                            const auto pixel = camera.WorldToScreen(p, screen);
                            // A corner without a screen position would leave the triangle
                            // undefined, so the test stops instead of skipping it.
                            ASSERT_TRUE(pixel) << shape.name;
                            onScreen[static_cast<size_t>(k)] = glm::vec2(*pixel);
                        }
                        // Testing real triangles and not a box around the plane lets a button sit
                        // in the empty space beside a wing. ASSERT ends the test at the first hit,
                        // as one bad angle could otherwise report thousands.
                        for (const Control& c : beside)
                            ASSERT_FALSE(Overlap(onScreen, c.rect))
                                << shape.name << ", plane " << plane << ", view at " << degrees
                                << " degrees: the plane under " << c.path;
                    }
                }
                ASSERT_GT(triangles, 0u);
            }
            Prefs::Close();
        }
    }
}

// The top middle of the flight (the level's message, the mission bars and the warnings) as each shows,
// the longest message among them: clear of the readouts on the left and the buttons and minimap on the
// right, the message's lines inside its box. The frame-time readout (F3) clear of all of them and of
// the controls.
TEST_F(ScreenShapesLayout, TheTopMiddleOfTheFlightStaysClearOfTheReadoutsAndTheButtons) {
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
        GameObject* canvas = scene->game->mainControlsCanvas->gameObject();
        std::vector<Control> sides;
        // What stands to the left and right of the top middle, found by name and listed whether or
        // not it can be pressed.
        for (GameObject* side : {canvas->FindChild("DashBoard"), canvas->FindChild("AltitudeBar"),
                                 scene->game->controls->FindChild("CameraButton"),
                                 scene->pauseButton->gameObject(), scene->game->miniMap->gameObject()})
            sides.push_back({PathOf(side), DrawRect(side, screen)});
        const UiRect readout = DevOverlay::FrameTimesPanel(shape.size);
        // The readout is held against the pressable controls here and against the sides below,
        // because the dashboard and the altitude bar are not among the controls.
        for (const Control& c : ShownControls(rt, screen))
            EXPECT_FALSE(Overlap(readout, c.rect)) << shape.name << ": the frame times over " << c.path;
        for (const Control& c : sides)
            EXPECT_FALSE(Overlap(readout, c.rect)) << shape.name << ": the frame times over " << c.path;

        GameObject* message = canvas->FindChild("Message");
        // Checked before the loop, which switches the message on by itself and would hide its
        // absence.
        ASSERT_TRUE(message->activeInHierarchy()) << shape.name << ": the level's message shows first";
        for (const char* name : {"Message", "WaterTank", "FuelBar", "IntelDistanceBar", "DownloadBar",
                                 "CelebrityDistanceBar", "MissWarning", "AltitudeWarning",
                                 "AltitudeLimiterPopup", "TooCloseWarning", "OutOfRangeWarning"}) {
            GameObject* element = canvas->FindChild(name);
            ASSERT_TRUE(element) << name;
            // The object's own flag is kept, not whether it is visible, so that the restore below
            // leaves the canvas as the game had it. Each element is shown in turn and compared
            // with the sides, not with the other elements.
            const bool wasShown = element->activeSelf();
            element->SetActive(true);
            rt.RunFor(0.05);
            const UiRect rect = DrawRect(element, screen);
            // Only the left and right borders are checked.
            EXPECT_TRUE(rect.position.x >= 0.0f && rect.position.x + rect.size.x <= screen.x)
                << shape.name << ": " << name << " leaves the screen";
            for (const Control& c : sides)
                EXPECT_FALSE(Overlap(rect, c.rect)) << shape.name << ": " << name << " over " << c.path;
            element->SetActive(wasShown);
        }
        // PreferredSize is asked for the height the text needs when wrapped to the box's width. If
        // it is more than half a pixel above the box's height, the lines run out of the box.
        const Text* text = message->GetComponent<Text>();
        const glm::vec2 box = message->GetComponent<RectTransform>()->Size(screen);
        EXPECT_LE(text->PreferredSize(box.x).y, box.y + 0.5f) << shape.name << ": the message spills";
        Prefs::Close();
    }
}

// The tips of the two first levels: whole on the screen and clear of every control of the flight but
// none, the row of speed buttons included.
TEST_F(ScreenShapesLayout, TheTipsStayClearOfTheFlightsControls) {
    // A level and the names of its tip cards, which are children of that level's "Tutorial"
    // object.
    struct Tips {
        int level;
        std::vector<const char*> cards;
    };
    const Tips levels[] = {{0, {"ThrottleMainPanel", "TakeOffMainPanel"}},
                           {1, {"ThrottleMainPanel", "JoystickUpDownPanel", "JoystickLeftRightPanel"}}};
    for (const Tips& tips : levels) {
        for (const Shape& shape : kShapes) {
            Runtime rt;
            RegisterGameScenes(rt, Data());
            rt.Get<InputSystem>().SetScreenSize(glm::vec2(shape.size));
            Prefs::SetInt(PrefKeys::LevelSelected, tips.level);
            Prefs::SetInt(PrefKeys::PlaneSelected, 0);
            rt.LoadSceneNow("MainGame");
            MainGameScene* scene = MainGameScene::Find();
            ASSERT_NE(scene, nullptr);
            // No TutorialSkipper is added in this test, because the lessons are what it looks at.
            rt.RunFor(0.5);
            const glm::vec2 screen(shape.size);
            GameObject* controls = scene->game->controls.get();
            std::vector<Control> flight;
            // The captions are listed apart from their levers, as a caption can reach outside its
            // lever's rectangle.
            for (const char* name : {"ThrottleLever", "ThrottleLever/Caption", "BrakeLever",
                                     "BrakeLever/Caption", "Joystick", "Speed1x", "Speed2x", "Speed3x"})
                flight.push_back({name, DrawRect(controls->FindChild(name), screen)});
            GameObject* level = GameObject::Find("Level" + std::to_string(tips.level));
            ASSERT_TRUE(level) << tips.level;
            // The parent has to be active first, or a card switched on below would still be hidden
            // by it.
            level->FindChild("Tutorial")->SetActive(true);
            for (const char* card : tips.cards) {
                GameObject* object = level->FindChild(std::string("Tutorial/") + card);
                ASSERT_TRUE(object) << card;
                object->SetActive(true);  // each step as it shows
                rt.RunFor(0.05);
                const UiRect rect = DrawRect(object, screen);
                EXPECT_TRUE(rect.position.x >= 0.0f && rect.position.y >= 0.0f &&
                            rect.position.x + rect.size.x <= screen.x &&
                            rect.position.y + rect.size.y <= screen.y)
                    << shape.name << ": " << card << " leaves the screen";
                for (const Control& c : flight)
                    EXPECT_FALSE(Overlap(rect, c.rect))
                        << shape.name << ", level " << tips.level << ": " << card << " over " << c.path;
                // Hidden again so that the next card is laid out and measured without this one.
                object->SetActive(false);
            }
            Prefs::Close();
        }
    }
}

}  // namespace
