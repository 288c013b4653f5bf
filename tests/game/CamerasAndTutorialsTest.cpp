// The views, the opening tour, the tutorials and touch look, in the small game scene of the fixture.
#include <cmath>

#include "engine/rig/CameraRigInput.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/PointerEventData.h"
#include "game/controls/CameraMovement.h"
#include "game/controls/MobileInputFeeder.h"
#include "game/controls/UITouchPanel.h"
#include "game/flight/CameraSetter.h"
#include "game/flight/DemoPlaneHandler.h"
#include "game/flight/TakeOffTutorial.h"
#include "game/flight/TutorialManager.h"
#include "tests/game/FlightSceneFixture.h"

namespace {

// Records when a scaled and a real-time wait, begun together, are over.
class TwoWaits : public Behaviour {
public:
    bool scaledDone = false;
    bool realDone = false;
    void Start() override {
        // Both waits begin in the same call, so only the clock each one follows can make them end
        // apart.
        StartCoroutine(Scaled());
        StartCoroutine(Real());
    }

private:
    Routine Scaled() {
        co_await WaitForSeconds(1);
        scaledDone = true;
    }
    Routine Real() {
        co_await WaitForSecondsRealtime(1);
        realDone = true;
    }
};

// The tests call the panel's handlers directly, so a finger id and a movement are all they fill
// in. The delta is the movement of one event, so sending the same value repeatedly makes a steady
// drag.
PointerEventData Pointer(int id, glm::vec2 delta) {
    PointerEventData data;
    data.pointerId = id;
    data.delta = delta;
    return data;
}

}  // namespace

class CamerasAndTutorialsTest : public FlightSceneFixture {
protected:
    struct Views {
        CameraSetter* setter;
        FreeLookCamera* main;
        VirtualCamera* left;
        VirtualCamera* front;
        Button* button;
    };
    // Starts with the main camera live at priority 10 and the two others at 0, the state the first
    // button press moves on from. The pointers in the result do not own anything; the scene does.
    Views MakeViews() {
        Runtime::BuildScope scope(rt);
        GameObject* hud = GameObject::Create("Hud");
        Button* button = GameObject::Create("CameraButton", hud)->AddComponent<Button>();
        auto* left = GameObject::Create("LeftCam")->AddComponent<VirtualCamera>();
        auto* front = GameObject::Create("FrontCam")->AddComponent<VirtualCamera>();
        left->priority = front->priority = 0;
        game->mainCam->priority = 10;
        auto* setter = hud->AddComponent<CameraSetter>();
        setter->leftCam = left->gameObject();
        setter->frontCam = front->gameObject();
        setter->mainCam = game->mainCam->gameObject();
        setter->cameraButton = button;
        return {setter, game->mainCam.get(), left, front, button};
    }
    // A child of the level's tutorial object, so a panel can show only while the tutorial itself
    // is active, whatever its own flag says.
    GameObject* Panel(const std::string& name) { return GameObject::Create(name, Level(0).tutorial.get()); }
};

TEST_F(CamerasAndTutorialsTest, TheCameraButtonCyclesMainLeftFrontAndClicksEvenWhenItCannot) {
    Build();
    Views v = MakeViews();
    rt.Step(1.0 / 60.0);
    // main, left, front after each press
    const int expected[][3] = {{0, 10, 0}, {0, 0, 10}, {10, 0, 0}, {0, 10, 0}};
    // The fourth row repeats the first, which shows the cycle closing after the front camera.
    for (const auto& want : expected) {
        v.button->onClick.Invoke();
        EXPECT_EQ(v.main->priority, want[0]);
        EXPECT_EQ(v.left->priority, want[1]);
        EXPECT_EQ(v.front->priority, want[2]);
    }
    EXPECT_EQ(soundSource->clip(), click);

    // Hidden and shown again, as the HUD is around a checkpoint gameplay: still one step per press.
    v.setter->gameObject()->SetActive(false);
    // The left camera is live here. If showing the HUD again added a second click handler, one
    // press would take two steps, left to front to main, and the front camera would end at 0.
    v.setter->gameObject()->SetActive(true);
    v.button->onClick.Invoke();
    EXPECT_EQ(v.left->priority, 0);
    EXPECT_EQ(v.front->priority, 10);

    // All at 0: nothing changes. A camera missing: nothing changes, the click still plays.
    v.front->priority = 0;
    v.button->onClick.Invoke();
    EXPECT_EQ(v.main->priority + v.left->priority + v.front->priority, 0);
    v.main->priority = 10;
    // The main camera is live and the left one would be next, so this press would have to go to
    // the camera that is missing.
    v.setter->leftCam.reset();
    soundSource->Stop();
    v.button->onClick.Invoke();
    EXPECT_EQ(v.main->priority, 10);
    EXPECT_EQ(soundSource->clip(), click);
}

TEST_F(CamerasAndTutorialsTest, AThreeCameraTourRaisesEachInTurnThenFadesAndStartsTheLevelAtTenSeconds) {
    std::vector<VirtualCamera*> cams;
    // The callback changes the level before the run begins. The camera pointers are collected
    // there for the checks that follow.
    Build([&] {
        sound->helpSound = std::make_shared<const AudioClip>("help", 8000, std::vector<float>(8000, 0.1f));
        Level(0).hasInitialCutscene = true;
        auto& tour = *LevelObject(0)->GetComponent<StartingCutsceneManager>();
        tour.hasSound = true;
        // Every tour camera starts at priority 1, so the higher values seen later come from the
        // tour.
        for (int i = 0; i < 3; ++i) {
            cams.push_back(GameObject::Create("Tour" + std::to_string(i), Level(0).startingCutscene.get())
                               ->AddComponent<VirtualCamera>());
            cams.back()->priority = 1;
            tour.cam.push_back(cams.back());
        }
    });
    auto priorities = [&] {
        return std::vector<int>{cams[0]->priority, cams[1]->priority, cams[2]->priority};
    };
    rt.RunFor(0.05);
    // The raises over the starting 1 are 5, then 10, then 20, giving 6, 11 and 21. Earlier cameras
    // keep their raised value, so each new one has to go higher to take the view.
    EXPECT_EQ(priorities(), (std::vector<int>{6, 1, 1}));
    EXPECT_EQ(soundSource->clip()->name(), "help");
    EXPECT_TRUE(soundSource->isPlaying());
    // The cameras change 2 s apart. The checks at 0.05, 2.05 and 4.05 s each fall just after a
    // change.
    rt.RunFor(2.0);
    EXPECT_EQ(priorities(), (std::vector<int>{6, 11, 1}));
    rt.RunFor(2.0);
    EXPECT_EQ(priorities(), (std::vector<int>{6, 11, 21})) << "each outranks all before it";
    rt.RunFor(2.9);  // 6.95 s
    EXPECT_FALSE(Shown(game->mainFader));
    EXPECT_TRUE(Shown(Level(0).startingCutscene));
    // Moves from 6.95 to 7.05 s, across the moment when the tour object goes, its sound stops and
    // the fader comes up.
    rt.RunFor(0.1);
    EXPECT_TRUE(Shown(game->mainFader));
    EXPECT_FALSE(soundSource->isPlaying());
    EXPECT_FALSE(Shown(Level(0).startingCutscene));
    // The first checkpoint is already in place behind the fader, while the plane stays hidden for
    // 3 s more.
    EXPECT_TRUE(Shown(CheckPointObject(0, 0)));
    EXPECT_FALSE(Shown(CheckPointObject(0, 1)));
    EXPECT_FALSE(Shown(SelectedPlane()));
    rt.RunFor(2.9);  // 9.95 s
    EXPECT_FALSE(Shown(SelectedPlane()));
    // With three cameras the start is due at 2 * 3 + 4 = 10 s, and this step goes from 9.95 to
    // 10.05 s.
    rt.RunFor(0.1);
    EXPECT_TRUE(Shown(SelectedPlane())) << "the flight begins at 2n + 4 s";
    EXPECT_FALSE(Shown(game->mainFader));
}

TEST_F(CamerasAndTutorialsTest, ATourWithoutCamerasStillStartsTheLevel) {
    Build([&] { Level(0).hasInitialCutscene = true; });
    // Without cameras the same rule gives 2 * 0 + 4 = 4 s, which the checks at 3.9 and 4.1 s
    // enclose.
    rt.RunFor(3.9);
    EXPECT_FALSE(Shown(SelectedPlane()));
    rt.RunFor(0.2);
    EXPECT_TRUE(Shown(SelectedPlane()));
}

TEST_F(CamerasAndTutorialsTest, WhileATutorialStepShowsScaledWaitsHoldAndRealTimeWaitsRun) {
    TutorialManager* steps = nullptr;
    Build([&] {
        Level(0).hasTutorial = true;
        steps = Level(0).tutorial->AddComponent<TutorialManager>();
        // Pairs the address of each panel field with a name, so one loop can create the panel,
        // store it in the manager and hide it. Because all of them start hidden, a panel seen
        // later was shown by a tutorial step.
        const std::pair<Ref<GameObject>*, const char*> panels[] = {
            {&steps->throttleMainPanel, "ThrottleMain"},   {&steps->throttleblackPanel, "ThrottleBlack"},
            {&steps->joystickUpDownPanel, "UpDown"},       {&steps->joystickLeftRightPanel, "LeftRight"},
            {&steps->joystickblackPanel, "JoystickBlack"}, {&steps->touchMainPanel, "Touch"}};
        for (const auto& [panel, name] : panels) {
            *panel = Panel(name);
            (*panel)->SetActive(false);
        }
    });
    rt.RunFor(3.05);  // the flight began at 1 s, the tutorial 2 s later
    ASSERT_TRUE(Shown(Level(0).tutorial));
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(Shown(steps->throttleMainPanel));
    EXPECT_TRUE(Shown(steps->throttleblackPanel));

    TwoWaits* waits = nullptr;
    {
        // Objects made after the start need a build scope to tell them which runtime they belong
        // to.
        Runtime::BuildScope scope(rt);
        waits = GameObject::Create("Waits")->AddComponent<TwoWaits>();
    }
    const glm::vec3 frozenAt = SelectedPlane()->transform.position();
    // 1.5 s is longer than both one-second waits, so the scaled one is unfinished only because
    // game time stands still.
    rt.RunFor(1.5);
    EXPECT_TRUE(waits->realDone);
    EXPECT_FALSE(waits->scaledDone);
    EXPECT_EQ(SelectedPlane()->transform.position(), frozenAt) << "the plane stands still";

    steps->StartJoystickUpDownTutorial();
    EXPECT_FALSE(Shown(steps->throttleMainPanel));
    EXPECT_FALSE(Shown(steps->throttleblackPanel));
    // The two joystick steps share this dark panel, so it stays up between them and goes only when
    // the touch step begins.
    EXPECT_TRUE(Shown(steps->joystickblackPanel));
    EXPECT_TRUE(Shown(steps->joystickUpDownPanel));
    steps->StartJoystickLeftRightTutorial();
    EXPECT_FALSE(Shown(steps->joystickUpDownPanel));
    EXPECT_TRUE(Shown(steps->joystickLeftRightPanel));
    EXPECT_TRUE(Shown(steps->joystickblackPanel));
    steps->StartTouchTutorial();
    EXPECT_FALSE(Shown(steps->joystickblackPanel));
    EXPECT_FALSE(Shown(steps->joystickLeftRightPanel));
    EXPECT_TRUE(Shown(steps->touchMainPanel));
    rt.RunFor(0.5);
    EXPECT_FALSE(waits->scaledDone);
    // Moving between steps must not release the freeze; only the end of the tutorial does.
    EXPECT_EQ(Time::timeScale, 0.0f);

    steps->EndTutorial();
    EXPECT_FALSE(Shown(steps->touchMainPanel));
    EXPECT_EQ(Time::timeScale, 1.0f);
    // The freeze lasted 2 s of real time and counted for nothing: the scaled wait is still open
    // 0.9 s after the end and over at 1.1 s.
    rt.RunFor(0.9);
    EXPECT_FALSE(waits->scaledDone);
    rt.RunFor(0.2);
    EXPECT_TRUE(waits->scaledDone) << "the scaled second counts from the end of the tutorial";
}

TEST_F(CamerasAndTutorialsTest, TheTakeOffTutorialFreezesWhenFirstShownAndEachStepLetsTheGameRun) {
    TakeOffTutorial* steps = nullptr;
    Build([&] {
        Level(0).hasTutorial = true;
        GameObject* tutorial = Level(0).tutorial.get();
        GameObject* throttle = Panel("ThrottleMain");
        GameObject* throttleBlack = Panel("ThrottleBlack");
        GameObject* takeOff = Panel("TakeOffMain");
        GameObject* takeOffBlack = Panel("TakeOffBlack");
        // Hidden before the component is added, so the throttle panel seen later was shown by the
        // tutorial itself.
        for (GameObject* p : {throttle, throttleBlack, takeOff, takeOffBlack})
            p->SetActive(false);
        steps = tutorial->AddComponent<TakeOffTutorial>();
        steps->throttleMainPanel = throttle;
        steps->throttleblackPanel = throttleBlack;
        steps->takeOffMainPanel = takeOff;
        steps->takeOffBlackPanel = takeOffBlack;
    });
    // The tutorial appears at about 3 s, so 2.9 s is just before it and 3.1 s just after. The
    // component sits on a hidden object until then and cannot freeze the game early.
    rt.RunFor(2.9);
    EXPECT_EQ(Time::timeScale, 1.0f) << "hidden, it has not been created yet";
    rt.RunFor(0.2);
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(Shown(steps->throttleMainPanel));
    // Unlike the step changes of TutorialManager, closing this step sets the time scale back to 1
    // at once.
    steps->DisableThrottleTutorial();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(Shown(steps->throttleMainPanel));
    EXPECT_FALSE(Shown(steps->throttleblackPanel));
    // The scene shows the take-off step, frozen; its control ends the tutorial.
    steps->takeOffMainPanel->SetActive(true);
    steps->takeOffBlackPanel->SetActive(true);
    // Frozen by hand to stand in for the scene, so the 1 checked below can come only from
    // TurnOffTutorial.
    Time::timeScale = 0.0f;
    steps->TurnOffTutorial();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(Shown(steps->takeOffMainPanel));
    EXPECT_FALSE(Shown(steps->takeOffBlackPanel));
}

TEST_F(CamerasAndTutorialsTest, TouchLookFollowsTheDragDirectionAndStopsOnReleaseOrTwoSecondsHeldStill) {
    Build();
    UITouchPanel* panel = nullptr;
    MobileInputFeeder* feeder = nullptr;
    {
        Runtime::BuildScope scope(rt);
        panel = GameObject::Create("TouchPanel")->AddComponent<UITouchPanel>();
        feeder = GameObject::Create("Feeder")->AddComponent<MobileInputFeeder>();
        feeder->_touchInput = panel;
    }
    rt.Step(1.0 / 60.0);
    PointerEventData press = Pointer(3, {0.0f, 0.0f});
    panel->OnPointerDown(press);
    EXPECT_TRUE(panel->_isPlayerTouchingPanel);
    EXPECT_EQ(panel->_touchID, 3);

    // A slow and a fast drag to the right give the same output, easing toward (1, 0).
    UITouchPanel twin;
    // The output eases toward the drag direction a little with each event, so it takes many events
    // to come within 0.001 of 1.
    for (int i = 0; i < 120; ++i) {
        PointerEventData slow = Pointer(3, {2.0f, 0.0f});
        PointerEventData fast = Pointer(3, {60.0f, 0.0f});
        panel->OnDrag(slow);
        twin.OnDrag(fast);
    }
    // Exact equality is meant: 2 and 60 pixels per event point the same way, and the length of the
    // movement must not enter the result.
    EXPECT_EQ(panel->PlayerJoystickOutputVector(), twin.PlayerJoystickOutputVector());
    EXPECT_NEAR(panel->PlayerJoystickOutputVector().x, 1.0f, 1e-3f);
    EXPECT_NEAR(panel->PlayerJoystickOutputVector().y, 0.0f, 1e-6f);

    // The rig reads the look axes from the panel, a third of it, and any other name from the input.
    CameraRigInput& rig = CameraRigInput::Current();
    // With the panel's output close to 1, the axis reads about 0.333.
    EXPECT_NEAR(rig.GetInputAxis("Horizontal2"), panel->PlayerJoystickOutputVector().x / 3.0f, 1e-6f);
    EXPECT_NEAR(rig.GetInputAxis("Vertical2"), 0.0f, 1e-6f);
    InputSystem::Current().SetVirtualAxis("Vertical", 0.7f);
    EXPECT_FLOAT_EQ(rig.GetInputAxis("Vertical"), 0.7f);
    // The input system is shared, so the axis is cleared to keep it from feeding into later reads.
    InputSystem::Current().ClearVirtualAxis("Vertical");

    // The lift carries a movement of its own, which must not leave any look behind.
    PointerEventData lift = Pointer(3, {5.0f, 0.0f});
    panel->OnPointerUp(lift);
    EXPECT_EQ(panel->PlayerJoystickOutputVector(), glm::vec2(0.0f));
    EXPECT_FALSE(panel->_isPlayerTouchingPanel);

    // Held still: the finger on the screen is the one that pressed (finger 0 here); 2 s on, zero.
    InputSystem::Current().FeedPointer(0, {500.0f, 300.0f}, true);
    rt.Step(1.0 / 60.0);
    PointerEventData again = Pointer(0, {0.0f, 0.0f});
    panel->OnPointerDown(again);
    PointerEventData up = Pointer(0, {0.0f, 10.0f});
    panel->OnDrag(up);
    // Makes sure there is a look to stop; otherwise the zero at the end would prove nothing.
    ASSERT_GT(panel->PlayerJoystickOutputVector().y, 0.0f);
    rt.RunFor(1.9);
    PointerEventData more = Pointer(0, {0.0f, 10.0f});
    // This drag event arrives at 1.9 s, but the finger fed to the input system has not moved. The
    // look is still zero by 2.1 s, so the event alone does not restart the two seconds.
    panel->OnDrag(more);
    rt.RunFor(0.2);
    EXPECT_EQ(panel->PlayerJoystickOutputVector(), glm::vec2(0.0f));
}

TEST_F(CamerasAndTutorialsTest, AThumbHeldStillOnTheStickDoesNotStopTheLookOfAnotherFinger) {
    Build();
    UITouchPanel* panel = nullptr;
    {
        Runtime::BuildScope scope(rt);
        panel = GameObject::Create("TouchPanel")->AddComponent<UITouchPanel>();
    }
    // This finger stays in one place to the end, 3 s in all, well past the two seconds that stop a
    // look when the finger is the panel's own.
    InputSystem::Current().FeedPointer(0, {1700.0f, 900.0f}, true);  // finger 0, on the stick
    rt.RunFor(0.5);
    PointerEventData press = Pointer(1, {0.0f, 0.0f});  // the second finger, on the panel
    panel->OnPointerDown(press);
    for (int i = 0; i < 30; ++i) {
        PointerEventData drag = Pointer(1, {-8.0f, 0.0f});
        panel->OnDrag(drag);
    }
    const glm::vec2 look = panel->PlayerJoystickOutputVector();
    // Needed for the last check: an output of zero would also stay unchanged.
    ASSERT_LT(look.x, -0.5f);
    rt.RunFor(2.5);
    EXPECT_EQ(panel->PlayerJoystickOutputVector(), look);
}

TEST_F(CamerasAndTutorialsTest, AOneFingerDragTurnsTheCameraAndSlidesIt) {
    Build();
    CameraMovement* turner = nullptr;
    {
        Runtime::BuildScope scope(rt);
        GameObject* cam = GameObject::Create("TourCam");
        cam->transform.localPosition = {100.0f, 50.0f, 0.0f};
        cam->transform.SetLocalEulerAngles({-20.0f, 30.0f, 0.0f});
        turner = cam->AddComponent<CameraMovement>();
    }
    InputSystem::Current().FeedPointer(1, {400.0f, 300.0f}, true);
    rt.Step(0.02);
    // Read after the frame in which the finger lands, so the difference measured later belongs to
    // the drag alone.
    const float x = turner->transform().position().x;
    InputSystem::Current().FeedPointer(1, {440.0f, 300.0f}, true);
    rt.Step(0.02);
    EXPECT_FLOAT_EQ(turner->fingerDelta_x, 40.0f);
    const glm::vec3 angles = turner->transform().localEulerAngles();
    // An angle may come back as 340 instead of -20. The remainder by 360 maps both to -20, so the
    // check does not depend on the form.
    EXPECT_NEAR(std::remainder(angles.x, 360.0f), -20.0f, 1e-3f) << "20 degrees below the horizon";
    // The 40 pixels turned the camera by 20 degrees, from 30 to 50.
    EXPECT_NEAR(angles.y, 50.0f, 1e-3f);
    EXPECT_NEAR(angles.z, 0.0f, 1e-3f);
    // The slide is 40 * 0.02 = 0.8 units toward smaller x, measured on the world axis even though
    // the camera is turned.
    EXPECT_NEAR(turner->transform().position().x, x - 40.0f * 0.02f, 1e-3f);
    rt.Step(0.02);  // held still: nothing moves
    EXPECT_NEAR(turner->transform().localEulerAngles().y, 50.0f, 1e-3f);
}

TEST_F(CamerasAndTutorialsTest, ADemoPlaneShowsSpinningPropellersInFlightAndStillOnesParked) {
    Build();
    struct Case {
        bool isFlying, hasFans, animatedShown, staticShown;
    };
    // In the last case the plane flies but has no fans, so neither set may show.
    for (const Case& c :
         {Case{true, true, true, false}, Case{false, true, false, true}, Case{true, false, false, false}}) {
        GameObject *demo = nullptr, *spinning = nullptr, *still = nullptr;
        {
            Runtime::BuildScope scope(rt);
            demo = GameObject::Create("Demo");
            // The plane stays inactive while its fields are filled, so the handler picks its
            // propellers only when the plane is shown below.
            demo->SetActive(false);
            spinning = GameObject::Create("Spinning", demo);
            still = GameObject::Create("Still", demo);
            // Both sets start hidden, so one that shows must have been switched on by the handler.
            spinning->SetActive(false);
            still->SetActive(false);
            auto* fans = demo->AddComponent<DemoPlaneHandler>();
            fans->isFlying = c.isFlying;
            fans->hasFans = c.hasFans;
            fans->animatedFans = {spinning};
            fans->staticFans = {still};
        }
        demo->SetActive(true);
        EXPECT_EQ(Shown(spinning), c.animatedShown) << c.isFlying << c.hasFans;
        EXPECT_EQ(Shown(still), c.staticShown) << c.isFlying << c.hasFans;
    }
}
