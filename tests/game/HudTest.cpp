// The flight HUD and aids: dashboard readouts, the countdown, the altitude ceiling, the speed buttons,
// slider colours and the low-altitude warning.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/ui/Slider.h"
#include "game/flight/AltitudeLimiter.h"
#include "game/flight/SliderColorChange.h"
#include "game/flight/SpeedMultiplyer.h"
#include "game/flight/StartProgress.h"
#include "game/flight/TimerManager.h"
#include "game/flight/UIManager.h"
#include "tests/game/LevelCompleteFailManagerScene.h"

namespace levelend {
namespace {

constexpr glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Compares within a thousandth per channel, because blended colours come out of float arithmetic.
// Alpha is compared too, and the message gives the index, 0 to 3, of the channel that differs.
void ExpectColor(const glm::vec4& actual, const glm::vec4& expected) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-3f) << "channel " << i;
}

// Common base of the HUD fixtures. Each derived SetUp calls this one first and then Build, so the
// plane choice is already stored when the scene is put together.
class Hud : public LevelEndScene {
protected:
    void SetUp() override {
        LevelEndScene::SetUp();
        Prefs::SetInt(PrefKeys::PlaneSelected, 1);
    }
    FlightController* Flight() const { return SelectedPlane()->GetComponent<FlightController>(); }
    // The wheels at that height above level zero (the HUD and the ceiling read the plane's elevation).
    void FlyAt(float altitude) {
        // Adds the wheel height, so that FlyAt(650) means 650 at the wheels and not at the plane's
        // origin. The position is set once, with x and z back at zero, and is not held afterwards.
        SelectedPlane()->transform.SetPosition({0.0f, altitude + Flight()->wheelHeight, 0.0f});
    }
};

// --- dashboard readouts

// Carries a kinematic plane along at a steady velocity, so its flight controller reads a forward speed.
class Cruise : public Behaviour {
public:
    glm::vec3 velocity{0.0f};
    void FixedUpdate() override {
        // Moves by one fixed step's share of the velocity, so the distance covered in a second is
        // the same however many physics steps a frame holds.
        gameObject()->GetComponent<Rigidbody>()->MovePosition(transform().position() +
                                                              velocity * Time::fixedDeltaTime);
    }
};

class HudReadouts : public Hud {
protected:
    void SetUp() override {
        Hud::SetUp();
        Build();
        // The scope lasts to the end of SetUp, so the manager's labels and names are all assigned
        // while it is still open.
        Runtime::BuildScope scope(rt);
        GameObject* canvas = game->mapCanvas.get();
        hud = canvas->AddComponent<UIManager>();
        hud->altitudeText = Label("Altitude", canvas);
        hud->groundText = Label("Ground", canvas);
        hud->speedText = Label("Speed", canvas);
        hud->pitchText = Label("Pitch", canvas);
        hud->planeName = Label("PlaneName", canvas);
        // Looked up by the stored plane choice: SetUp stored 1, so the test expects the second
        // name, "Swift".
        hud->planeNames = {"Trainer", "Swift", "Falcon", "Hauler", "Rotor", "Shadow"};
    }
    UIManager* hud = nullptr;
};

// The inputs are picked so that cutting and rounding give different texts: 99.9 must read 99 and
// not 100, and 42.6 must read 42 and not 43.
TEST_F(HudReadouts, ShowWholeNumbersCutTowardZeroOnceTheGameHasStarted) {
    FlyAt(99.9f);
    // This turn reads as a roll of -0.7 degrees. Cut toward zero it shows 0, while rounding or
    // taking the floor would both give -1.
    SelectedPlane()->transform.SetRotation(glm::angleAxis(glm::radians(0.7f), glm::vec3(0, 0, 1)));
    // Forward is negative z here: -42.6 along z is read back below as a forward speed of +42.6.
    SelectedPlane()->AddComponent<Cruise>()->velocity = {0.0f, 0.0f, -42.6f};
    rt.RunFrames(2);
    EXPECT_EQ(UIManager::instance.get(), hud);
    EXPECT_EQ(hud->planeName->text, "Swift");
    EXPECT_EQ(hud->altitudeText->text, "");  // nothing is written before the scene has started

    game->gameStarted = true;
    rt.RunFrames(2);
    // The raw values are asserted first, so that a fault in the flight controller stops the test
    // here instead of looking like a wrong cut in the texts.
    ASSERT_NEAR(Flight()->forwardSpeed(), 42.6f, 0.01f);
    ASSERT_NEAR(Flight()->rollAngle(), -0.7f, 1e-3f);
    EXPECT_EQ(hud->altitudeText->text, "99");
    EXPECT_EQ(hud->groundText->text, "99");
    EXPECT_EQ(hud->pitchText->text, "0");
    EXPECT_EQ(hud->speedText->text, "42");
    EXPECT_EQ(hud->altitude, 99.0f);
    EXPECT_EQ(hud->pitch, 0.0f);
    EXPECT_EQ(hud->speed, 42.0f);
}

// --- countdown

class HudCountdown : public Hud {
protected:
    void SetUp() override {
        Hud::SetUp();
        Build();
        timer = game->timeManager.get();
        timer->timerText = Label("Counter", nullptr);
        // Starts red so that the alert's change to white can be seen.
        timer->timerText->color = kRed;
    }
    TimerManager* timer = nullptr;
};

TEST_F(HudCountdown, ShowsTheSecondsWithOneAddedBeforeTheWholePartIsTaken) {
    struct Case {
        float remaining;
        const char* text;
    };
    // One is added before the fraction is dropped: 4.5 becomes 5.5 and shows 05, and 0 shows 01.
    // Only a value below zero reaches 00 from that side, as -0.01 becomes 0.99. At the other end
    // 59.5 becomes 60.5, and the seconds wrap at 60 to 00 because no minutes are shown.
    for (const Case& c : {Case{19.98f, "20 SECONDS"}, Case{4.5f, "05 SECONDS"}, Case{0.2f, "01 SECONDS"},
                          Case{-0.01f, "00 SECONDS"}, Case{9.3f, "10 SECONDS"}, Case{59.5f, "00 SECONDS"},
                          Case{0.0f, "01 SECONDS"}}) {
        timer->DisplayTime(c.remaining);
        EXPECT_EQ(timer->timerText->text, c.text) << "remaining " << c.remaining;
    }
}

TEST_F(HudCountdown, TurnsWhiteOnceWhenTheLastTenSecondsBeginAndStopsAtZero) {
    timer->timeRemaining = 12.0f;
    timer->timerIsRunning = true;
    // 12 less 1.9 leaves 10.1 seconds, still outside the last ten. The next 0.2 takes it to 9.9
    // and sets off the alert.
    rt.RunFor(1.9);
    ExpectColor(timer->timerText->color, kRed);
    rt.RunFor(0.2);
    ExpectColor(timer->timerText->color, kWhite);
    EXPECT_TRUE(timer->isAlerted);

    // Painted red again to catch a second alert. Three seconds from 12 cross the ten-second mark
    // once more, but isAlerted is still set, so the colour must stay.
    timer->timerText->color = kRed;
    timer->timeRemaining = 12.0f;  // a reset does not re-arm the alert
    rt.RunFor(3.0);
    ExpectColor(timer->timerText->color, kRed);

    // With the 3 seconds above this makes 13, more than the 12 there were. The remainder must end
    // at exactly zero and not go below it.
    rt.RunFor(10.0);
    EXPECT_FALSE(timer->timerIsRunning);
    EXPECT_EQ(timer->timeRemaining, 0.0f);
}

// Starting at zero never passes through the last ten seconds, so a single frame has to give the
// alert and stop the timer as well.
TEST_F(HudCountdown, ReachingZeroAlsoGivesTheAlert) {
    timer->timeRemaining = 0.0f;
    timer->timerIsRunning = true;
    rt.RunFrames(1);
    ExpectColor(timer->timerText->color, kWhite);
    EXPECT_FALSE(timer->timerIsRunning);
}

// Two separate things hold the timer: its own flag, and a time scale of zero while the flag is
// set. The comparison is exact because not even one frame's time may be taken off.
TEST_F(HudCountdown, StandsStillWhileStoppedOrPaused) {
    timer->timeRemaining = 8.0f;
    timer->timerIsRunning = false;
    rt.RunFor(1.0);
    EXPECT_EQ(timer->timeRemaining, 8.0f);
    timer->timerIsRunning = true;
    Time::timeScale = 0.0f;
    rt.RunFor(1.0);
    EXPECT_EQ(timer->timeRemaining, 8.0f);
}

// --- altitude ceiling

class HudCeiling : public Hud {
protected:
    // The limiter sits on the selected plane and is given its slider, fill image, popup and
    // counter here. A maximum of 1000 makes the expected fill easy to work out, as 500 is half.
    void SetUp() override {
        Hud::SetUp();
        Build();
        Runtime::BuildScope scope(rt);
        GameObject* hudObject = GameObject::Create("AltitudeHud");
        GameObject* sliderObject = GameObject::Create("AltitudeSlider", hudObject);
        slider = sliderObject->AddComponent<Slider>();
        slider->SetMaxValue(1000.0f);
        // Hidden at first, so that finding it active later shows that the limiter turned it on.
        sliderObject->SetActive(false);
        fill = GameObject::Create("Fill", hudObject)->AddComponent<UiImage>();
        limiter = SelectedPlane()->AddComponent<AltitudeLimiter>();
        limiter->altitudeSlider = slider;
        limiter->fillAreaImage = fill;
        limiter->altitudeLimiterPopup = Panel("TooHigh", hudObject);
        limiter->counterText = Label("Counter", hudObject);
        timer = game->timeManager.get();
    }
    bool Failed() const { return manager->levelFailPanel->activeSelf(); }

    Slider* slider = nullptr;
    UiImage* fill = nullptr;
    AltitudeLimiter* limiter = nullptr;
    TimerManager* timer = nullptr;
};

// 500 of 1000 is halfway from green to red, hence half of each. The shared timer now writes into
// the limiter's own counter label, which is why later tests read the countdown through
// timer->timerText.
TEST_F(HudCeiling, ShowsTheBarAndTakesOverTheCountdownText) {
    FlyAt(500.0f);
    rt.RunFrames(2);
    EXPECT_TRUE(slider->gameObject()->activeSelf());
    EXPECT_EQ(timer->timerText.get(), limiter->counterText.get());
    EXPECT_NEAR(slider->value(), 500.0f, 0.1f);
    ExpectColor(fill->color, {0.5f, 0.5f, 0.0f, 1.0f});
}

TEST_F(HudCeiling, TheBarStopsAtItsMaximumAndTurnsRed) {
    FlyAt(1200.0f);
    rt.RunFrames(2);
    EXPECT_EQ(slider->value(), 1000.0f);
    ExpectColor(fill->color, kRed);
}

// Going to 700 first raises the popup and starts the countdown, so the drop to exactly 650 has
// something to undo. The popup goes, the timer stops and the full 10 seconds are back.
TEST_F(HudCeiling, ExactlyTheCeilingCountsAsBelowIt) {
    FlyAt(700.0f);
    rt.RunFor(2.0);
    EXPECT_TRUE(limiter->altitudeLimiterPopup->activeSelf());
    FlyAt(650.0f);
    rt.RunFrames(2);
    EXPECT_FALSE(limiter->altitudeLimiterPopup->activeSelf());
    EXPECT_FALSE(timer->timerIsRunning);
    EXPECT_EQ(timer->timeRemaining, 10.0f);
}

TEST_F(HudCeiling, ComingBackBelowBeforeTheTimeRunsOutResetsTheCountdown) {
    FlyAt(700.0f);
    rt.RunFor(5.5);
    EXPECT_TRUE(timer->timerIsRunning);
    // 10 less 5.5 leaves 4.5, which the timer's added second turns into 5.5 and so into "05
    // SECONDS".
    EXPECT_NEAR(timer->timeRemaining, 4.5f, 0.1f);
    EXPECT_EQ(timer->timerText->text, "05 SECONDS");
    FlyAt(600.0f);
    rt.RunFrames(2);
    EXPECT_EQ(timer->timeRemaining, 10.0f);
    FlyAt(700.0f);
    // Nine seconds tell a reset from a resumed countdown. From a fresh 10 about one second is
    // left, while from the old 4.5 the time would run out and the four-second delay end after 8.5.
    rt.RunFor(9.0);
    EXPECT_FALSE(Failed());
    EXPECT_TRUE(SelectedPlane()->activeSelf());
}

// The failure comes in two stages: 10 seconds of countdown, then 4 of delay. The checks fall at
// 10.2, 13.9 and 14.2 seconds, on both sides of the 14-second mark.
TEST_F(HudCeiling, TenSecondsAboveFailTheLevelFourSecondsLaterOnce) {
    FlyAt(700.0f);
    rt.RunFor(10.2);
    EXPECT_EQ(timer->timeRemaining, 0.0f);
    EXPECT_FALSE(Failed());
    rt.RunFor(3.7);
    EXPECT_FALSE(Failed());
    rt.RunFor(0.3);
    EXPECT_TRUE(Failed());
    EXPECT_FALSE(SelectedPlane()->activeSelf());
    // The time stays at zero after the failure, so these extra seconds would show up a failure
    // that is raised again in later frames.
    rt.RunFor(5.0);
    EXPECT_EQ(CountLogged("LevelFail"), 1);
}

TEST_F(HudCeiling, AFailureAfterTheEndCutsceneBeganIsDropped) {
    FlyAt(700.0f);
    game->isLevelCompleted = true;
    // 16 seconds is past the 14 that a failure takes, so the completed flag alone accounts for the
    // plane still flying.
    rt.RunFor(16.0);
    EXPECT_FALSE(Failed());
    EXPECT_TRUE(SelectedPlane()->activeSelf());
}

// --- speed buttons

class HudSpeedButtons : public Hud {
protected:
    void SetUp() override {
        Hud::SetUp();
        Build();
        Runtime::BuildScope scope(rt);
        GameObject* panel = GameObject::Create("SpeedPanel");
        for (int i = 0; i < 3; ++i) {
            GameObject* b = GameObject::Create("Speed" + std::to_string(i + 1) + "x", panel);
            // A sprite that is neither the selected nor the normal one, so an untouched button can
            // be told from one the multiplier has painted.
            b->AddComponent<UiImage>()->sprite = "start";
            buttons.push_back(b->AddComponent<Button>());
        }
        // Set before the multiplier is added, since it takes the plane's tuning at that time as
        // its 1x values.
        Flight()->maximumEnginePower = 8.0f;
        Flight()->pitchEffect = 40.0f;
        Flight()->rollEffect = 90.0f;
        multiplier = SelectedPlane()->AddComponent<SpeedMultiplyer>();
        for (Button* b : buttons)
            multiplier->buttons.push_back(b);
        multiplier->selected = "speedOn";
        multiplier->normal = "speedOff";
    }
    std::string Sprite(int i) const { return buttons[i]->image()->sprite; }
    // Calls the button's listeners directly, without a pointer or a hit test.
    void Press(int i) { buttons[i]->onClick.Invoke(); }

    std::vector<Button*> buttons;
    SpeedMultiplyer* multiplier = nullptr;
};

TEST_F(HudSpeedButtons, TwoXDoublesTheShownPlanesTuningAndOneXRestoresIt) {
    rt.RunFrames(1);
    EXPECT_EQ(Sprite(0), "start");  // no highlight until a button is pressed
    Press(1);
    EXPECT_FLOAT_EQ(Flight()->maximumEnginePower, 16.0f);
    EXPECT_FLOAT_EQ(Flight()->pitchEffect, 80.0f);
    EXPECT_FLOAT_EQ(Flight()->rollEffect, 180.0f);
    EXPECT_EQ(Sprite(0), "speedOff");
    EXPECT_EQ(Sprite(1), "speedOn");
    EXPECT_EQ(Sprite(2), "speedOff");
    EXPECT_EQ(soundSource->clip(), click);
    // Each button multiplies the 1x values and not the current ones: 3x after 2x gives 3 times 8,
    // which is 24, and not 3 times 16.
    Press(2);
    EXPECT_FLOAT_EQ(Flight()->maximumEnginePower, 24.0f);
    Press(0);
    EXPECT_FLOAT_EQ(Flight()->maximumEnginePower, 8.0f);
    EXPECT_FLOAT_EQ(Flight()->pitchEffect, 40.0f);
    EXPECT_FLOAT_EQ(Flight()->rollEffect, 90.0f);
    EXPECT_EQ(Sprite(0), "speedOn");
    EXPECT_EQ(Sprite(1), "speedOff");
}

TEST_F(HudSpeedButtons, TheOneXValuesAreTakenAgainEachTimeThePlaneIsShown) {
    rt.RunFrames(1);
    SelectedPlane()->SetActive(false);
    // Changed while the plane is hidden, so only a fresh reading on showing it again can lead to
    // 20 at 2x and 30 at 3x. The old 8 would give 16 and 24.
    Flight()->maximumEnginePower = 10.0f;
    SelectedPlane()->SetActive(true);
    for (Button* b : buttons)
        EXPECT_EQ(b->onClick.listenerCount(), 1);  // shown again, not bound twice
    Press(1);
    EXPECT_FLOAT_EQ(Flight()->maximumEnginePower, 20.0f);
    EXPECT_FLOAT_EQ(multiplier->oneXSpeed, 10.0f);
    EXPECT_FLOAT_EQ(multiplier->threeXSpeed, 30.0f);
}

// --- slider colour

class HudSliderColour : public Hud {};

TEST_F(HudSliderColour, BlendsFromGreenToRedByTheClampedValue) {
    Build();
    GameObject* o = GameObject::Create("FuelBar");
    auto* slider = o->AddComponent<Slider>();
    // The range runs from -1 to 3, so it starts below zero and is 4 wide. A value of 1 is (1 + 1)
    // / 4 = 0.5, halfway in colour.
    slider->SetMinValue(-1.0f);
    slider->SetMaxValue(3.0f);
    auto* colour = o->AddComponent<SliderColorChange>();
    colour->slider = slider;
    colour->fillAreaImage = o->AddComponent<UiImage>();
    struct Case {
        float value;
        glm::vec4 color;
    };
    for (const Case& c : {Case{-1.0f, kGreen}, Case{1.0f, {0.5f, 0.5f, 0.0f, 1.0f}}, Case{3.0f, kRed}}) {
        slider->SetValue(c.value);
        rt.RunFrames(1);
        SCOPED_TRACE(c.value);
        ExpectColor(colour->fillAreaImage->color, c.color);
    }
    EXPECT_FLOAT_EQ(colour->NormalizeSliderValue(5.0f, -1.0f, 3.0f), 1.5f);  // the sum itself is unclamped
    EXPECT_FLOAT_EQ(colour->NormalizeSliderValue(-3.0f, -1.0f, 3.0f), -0.5f);
}

// --- low-altitude warning

class HudLowAltitudeWarning : public Hud {
protected:
    void SetUp() override {
        Hud::SetUp();
        Build();
        // Both switches must stand this way for a warning to arise: the plane is no demo plane and
        // its altitude is being recorded. The last tests turn one of them round at a time.
        progress = SelectedPlane()->GetComponent<StartProgress>();
        progress->Isdemoplane = false;
        progress->isRecordingAltitude = true;
    }
    bool Warned() const { return progress->altitudeWarning->activeSelf(); }
    // Reads which clip the sound source holds, not whether it is playing, so any other sound that
    // takes the source also makes this false.
    bool AlarmOn() const { return soundSource->clip() == alarm; }
    void FlyFor(float altitude, double seconds = 0.1) {
        FlyAt(altitude);
        rt.RunFor(seconds);
    }
    StartProgress* progress = nullptr;
};

TEST_F(HudLowAltitudeWarning, APlaneThatNeverClimbedAbove300NeverWarns) {
    FlyFor(0.0f, 2.0);
    FlyFor(250.0f);
    EXPECT_FALSE(Warned());
    EXPECT_FALSE(AlarmOn());
    EXPECT_FALSE(progress->hasReachedWarnLimit);
}

// The warning needs a climb above 300 first, which sets hasReachedWarnLimit. SoundPlayed reads
// false once the alarm has been started and true after climbing back, which lets the next drop
// sound again.
TEST_F(HudLowAltitudeWarning, DroppingBelowSoundsOnceAndClimbingBackStopsIt) {
    FlyFor(400.0f);
    EXPECT_TRUE(progress->hasReachedWarnLimit);
    FlyFor(200.0f);
    EXPECT_TRUE(Warned());
    EXPECT_TRUE(AlarmOn());
    EXPECT_FALSE(progress->SoundPlayed);

    sound->ButtonClick();  // replaces the alarm; a warning that stands does not sound again
    FlyFor(150.0f, 1.0);
    EXPECT_EQ(soundSource->clip(), click);
    EXPECT_TRUE(Warned());

    // Puts the alarm back on the source, so that the climb has a sound to stop.
    sound->PlayAlarmSound();
    FlyFor(400.0f);
    EXPECT_FALSE(Warned());
    EXPECT_FALSE(AlarmOn());
    EXPECT_TRUE(progress->SoundPlayed);

    FlyFor(200.0f);
    EXPECT_TRUE(Warned());
    EXPECT_TRUE(AlarmOn());
}

TEST_F(HudLowAltitudeWarning, Exactly300AndACompletedLevelChangeNothing) {
    FlyFor(400.0f);
    // Both comparisons are strict. At exactly 300 an armed plane gets no warning, and further down
    // a warning that already stands is not taken back.
    FlyFor(300.0f);
    EXPECT_FALSE(Warned());
    EXPECT_FALSE(AlarmOn());
    FlyFor(200.0f);
    FlyFor(300.0f);
    EXPECT_TRUE(Warned());
    EXPECT_TRUE(AlarmOn());

    game->isLevelCompleted = true;
    // 400 would normally clear the warning. With the level completed the check no longer runs, so
    // what was shown stays.
    FlyFor(400.0f);
    EXPECT_TRUE(Warned());
}

TEST_F(HudLowAltitudeWarning, ACompletedLevelRaisesNoWarning) {
    FlyFor(400.0f);
    game->isLevelCompleted = true;
    FlyFor(200.0f);
    EXPECT_FALSE(Warned());
    EXPECT_FALSE(AlarmOn());
}

// Not recording keeps the first climb from counting, so the drop to 200 looks like that of a plane
// that never was above 300.
TEST_F(HudLowAltitudeWarning, WithoutRecordingTheClimbDoesNotArmIt) {
    progress->isRecordingAltitude = false;
    FlyFor(400.0f);
    FlyFor(200.0f);
    EXPECT_FALSE(Warned());
}

TEST_F(HudLowAltitudeWarning, DemoPlanesNeverWarn) {
    progress->Isdemoplane = true;
    FlyFor(400.0f);
    FlyFor(200.0f);
    EXPECT_FALSE(progress->hasReachedWarnLimit);
    EXPECT_FALSE(Warned());
}

class HudPlaneCamera : public Hud {};

TEST_F(HudPlaneCamera, APlaneNeedingAFieldOfViewSetsTheChaseCameraWhenItStarts) {
    Build();
    SelectedPlane()->GetComponent<StartProgress>()->planeRequiredFOV = 0.0f;
    game->mainCam->fieldOfView = 55.0f;
    // This plane is not active at first, so its StartProgress starts only when it is shown below.
    // Until then its 72 must not reach the camera.
    GameObject* other = game->player[4].get();
    other->GetComponent<StartProgress>()->planeRequiredFOV = 72.0f;
    rt.RunFrames(1);
    EXPECT_EQ(game->mainCam->fieldOfView, 55.0f);  // 0 keeps the camera's own
    other->SetActive(true);
    rt.RunFrames(1);
    EXPECT_EQ(game->mainCam->fieldOfView, 72.0f);
    // The number matches the stored plane choice of 1, not this plane's own index of 4.
    EXPECT_EQ(other->GetComponent<StartProgress>()->player, 1);
}

}  // namespace
}  // namespace levelend
