/*
 * Drives UI events, sliders, scroll bars and the shine effect in a headless UiTestScene and checks
 * what a listener or a player would notice. Touches are fed in window pixels, and each change of
 * the finger in the drag tests is followed by a frame that lets the widget react. Listeners append
 * to a local vector, so the order and number of calls are checked along with the values. The
 * range, rounding and step rules are tested by calling the setters directly, while the drag tests
 * go all the way from finger to value.
 */
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ErrorBoundary.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiShine.h"
#include "tests/engine/UiTestScene.h"

namespace {

using Calls = std::vector<std::string>;

// Listeners added from code are kept apart from persistent ones. RemoveAllListeners drops only the
// first kind, so a handler can rewire a button without losing what the scene bound to it.
TEST(UiEventTest, RemoveAllListenersKeepsWhatTheSceneBoundOnTheButton) {
    UiTestScene scene;
    auto* button = scene.Panel("Buy", nullptr, {100.0f, 100.0f}, {200.0f, 100.0f})->AddComponent<Button>();
    Calls calls;
    button->onClick.AddListener([&] { calls.push_back("code"); });
    button->onClick.AddPersistentListener([&] { calls.push_back("scene"); });
    scene.Tap(button->gameObject());
    EXPECT_EQ(calls, (Calls{"scene", "code"}));  // the scene's first

    button->onClick.RemoveAllListeners();
    const auto id = button->onClick.AddListener([&] { calls.push_back("rewired"); });
    calls.clear();
    scene.Tap(button->gameObject());
    EXPECT_EQ(calls, (Calls{"scene", "rewired"}));

    button->onClick.RemoveListener(id);
    calls.clear();
    scene.Tap(button->gameObject());
    EXPECT_EQ(calls, Calls{"scene"});
    EXPECT_EQ(button->onClick.persistentListenerCount(), 1);
    EXPECT_EQ(button->onClick.listenerCount(), 0);
}

// The first Invoke still reaches "second" although "first" has just removed it, and "new 1" is
// never heard. The second Invoke finds only the replacement.
TEST(UiEventTest, ListenersChangedDuringAnInvokeCountFromTheNextOne) {
    UiEvent<int> event;
    Calls calls;
    // This closure goes on using its captured references after it has removed itself, so the event
    // has to keep a running listener alive until it returns.
    event.AddListener([&](int i) {
        calls.push_back("first " + std::to_string(i));
        // Re-wiring itself mid-click, as a menu handler that re-binds its own button does.
        event.RemoveAllListeners();
        event.AddListener([&](int j) { calls.push_back("new " + std::to_string(j)); });
    });
    event.AddListener([&](int i) { calls.push_back("second " + std::to_string(i)); });
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(calls, (Calls{"first 1", "second 1", "new 2"}));
}

TEST(UiEventTest, AFailingListenerIsReportedAndTheOthersStillRun) {
    UiEvent<> event;
    int ran = 0;
    // Persistent listeners run ahead of those added from code, so the throw comes first and the
    // counter can reach 1 only if the invoke goes on past it.
    event.AddPersistentListener([] { throw std::runtime_error("missing panel"); });
    event.AddListener([&] { ++ran; });
    const int before = ErrorBoundary::ReportedCount();
    event.Invoke();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(ErrorBoundary::ReportedCount(), before + 1);
}

// One slider setup and the value it must end up with; min may be above max.
struct SliderCase {
    float min, max;
    bool whole;
    float input, expected;
};

// Rounding halves up would turn 2.5 into 3, not 2. The -0.6 that becomes -1 rules out simply
// cutting off the fraction.
TEST(UiSliderTest, ValuesAreKeptInRangeAndWholeNumbersRoundHalvesToEven) {
    UiTestScene scene;
    const std::vector<SliderCase> cases = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 1.5f, 1.0f},    {0, 1, false, -2.0f, 0.0f},
        {0, 10, true, 3.4f, 3.0f},   {0, 10, true, 2.5f, 2.0f},    {0, 10, true, 3.5f, 4.0f},
        {-5, 5, true, -0.6f, -1.0f}, {10, 0, false, 20.0f, 10.0f},  // a range given backwards still clamps
    };
    for (const SliderCase& c : cases) {
        auto* slider = GameObject::Create("Slider")->AddComponent<Slider>();
        slider->SetMinValue(c.min);
        slider->SetMaxValue(c.max);
        slider->SetWholeNumbers(c.whole);
        slider->SetValue(c.input);
        EXPECT_EQ(slider->value(), c.expected) << c.min << ".." << c.max << " set " << c.input;
    }
}

TEST(UiSliderTest, ChangesAreAnnouncedOnceAndRangeChangesReclampTheValue) {
    UiTestScene scene;
    auto* slider = GameObject::Create("Slider")->AddComponent<Slider>();
    slider->SetMaxValue(100.0f);
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    slider->SetValue(80.0f);
    slider->SetValue(80.0f);
    // Lowering the maximum pulls 80 down to 50, and that counts as a change listeners hear. The
    // silent set to 10 after it leaves no entry.
    slider->SetMaxValue(50.0f);
    slider->SetValueWithoutNotify(10.0f);
    LogCapture log;
    // NaN fails every ordered comparison, so a plain clamp would let it through, and it never
    // equals the old value. The slider has to refuse it explicitly and keep the 10.
    slider->SetValue(NAN);
    EXPECT_EQ(heard, (std::vector<float>{80.0f, 50.0f}));
    EXPECT_EQ(slider->value(), 10.0f);
    EXPECT_EQ(log.Count("slider value that is not a number refused on 'Slider'"), 1);
}

TEST(UiSliderTest, PressAndDragSetTheValueFromTheFingerAndMoveTheFill) {
    UiTestScene scene;
    GameObject* object = scene.Panel("Slider", nullptr, {100.0f, 100.0f}, {1000.0f, 40.0f});
    auto* slider = object->AddComponent<Slider>();
    slider->SetMaxValue(10.0f);
    slider->SetWholeNumbers(true);
    auto* fill = GameObject::Create("Fill", object)->AddComponent<RectTransform>();
    // With no size of its own the fill spans exactly its anchors, so anchorMax.x alone tells how
    // full the slider looks.
    fill->sizeDelta = glm::vec2(0.0f);
    slider->fillRect = fill;
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    const float y = scene.WindowCentre(object).y;
    scene.Down({350.0f, y});  // a quarter along: 2.5 rounds to 2
    scene.Frame();
    // A second Down for a finger already down is a drag. (470 - 100) / 1000 of a range of 10 is
    // 3.7, which rounds to 4 and fills 4 / 10 of the track.
    scene.Down({470.0f, y});  // 3.7
    scene.Frame();
    scene.Up({470.0f, y});
    scene.Frame();
    EXPECT_EQ(heard, (std::vector<float>{2.0f, 4.0f}));
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.4f);

    slider->interactable = false;
    // This touch would set 9 if the slider still took input.
    scene.Tap({1000.0f, y});
    EXPECT_EQ(slider->value(), 4.0f);
}

// Five steps allow 0, 0.25, 0.5, 0.75 and 1, so 0.3 goes to 0.25 and 0.4 to 0.5. Zero steps means
// no snapping, as 0.37 shows.
TEST(UiScrollBarTest, ValuesAreKeptBetweenZeroAndOneAndSnapToSteps) {
    UiTestScene scene;
    struct Case {
        int steps;
        float input, expected;
    };
    const std::vector<Case> cases = {{0, 1.2f, 1.0f},  {0, -1.0f, 0.0f}, {0, 0.37f, 0.37f},
                                     {5, 0.3f, 0.25f}, {5, 0.4f, 0.5f},  {2, 0.6f, 1.0f}};
    for (const Case& c : cases) {
        auto* bar = GameObject::Create("Lever")->AddComponent<ScrollBar>();
        bar->SetNumberOfSteps(c.steps);
        bar->SetValue(c.input);
        EXPECT_FLOAT_EQ(bar->value(), c.expected) << c.steps << " steps, set " << c.input;
    }
}

// A 400-unit track at (100, 100) with a handle a fifth of its length.
struct Lever {
    ScrollBar* bar;
    GameObject* handle;

    // Lays the track along the axis of the direction. The objects belong to the given scene, so
    // the scene has to outlive the Lever.
    Lever(UiTestScene& scene, SlideDirection direction) {
        const bool across = SlideAxis(direction) == 0;
        GameObject* track = scene.Panel("Track", nullptr, {100.0f, 100.0f},
                                        across ? glm::vec2(400.0f, 40.0f) : glm::vec2(40.0f, 400.0f));
        bar = track->AddComponent<ScrollBar>();
        bar->direction = direction;
        bar->SetSize(0.2f);
        handle = GameObject::Create("Handle", track);
        handle->AddComponent<UiImage>();
        auto* rect = handle->AddComponent<RectTransform>();
        rect->sizeDelta = glm::vec2(0.0f);
        bar->handleRect = rect;
        // The handle was attached after the size was set, and the drag test reads its position
        // before any frame has run, so it is placed here.
        bar->UpdateVisuals();
    }
};

TEST(UiScrollBarTest, DraggingTheHandleFollowsTheFingerFromWhereItWasGrabbed) {
    UiTestScene scene;
    Lever lever(scene, SlideDirection::LeftToRight);
    std::vector<float> heard;
    lever.bar->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    const float y = scene.WindowCentre(lever.handle).y;
    // At value 0 the 80-unit handle starts at the track's left end: 100 + 80 / 2.
    EXPECT_FLOAT_EQ(scene.WindowCentre(lever.handle).x, 140.0f);

    scene.Down({140.0f, y});  // on the handle's centre
    scene.Frame();
    scene.Down({300.0f, y});  // 160 of the 320 the handle can travel
    scene.Frame();
    EXPECT_FLOAT_EQ(lever.bar->value(), 0.5f);
    scene.Down({900.0f, y});  // past the end
    scene.Frame();
    scene.Up({900.0f, y});
    scene.Frame();
    // The overshoot to 900 stops at 1, and the release at the same point announces nothing more.
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f}));

    scene.Down({430.0f, y});  // grabbed 30 left of the centre (460)
    scene.Frame();
    // The grab offset is kept: the centre goes to 270 + 30 = 300, and (300 - 140) / 320 is 0.5.
    // Centring the handle on the finger would give 130 / 320, about 0.41.
    scene.Down({270.0f, y});
    scene.Frame();
    scene.Up({270.0f, y});
    scene.Frame();
    EXPECT_FLOAT_EQ(lever.bar->value(), 0.5f);
}

TEST(UiScrollBarTest, APressOnTheTrackBringsTheHandleCentreUnderTheFinger) {
    struct Case {
        SlideDirection direction;
        float expected;
    };
    // The finger 250 units along the track from its bottom left, clear of the handle at either end: less
    // the handle's 40-unit half, 210 of the 320 units the handle can travel.
    const std::vector<Case> cases = {{SlideDirection::LeftToRight, 0.65625f},
                                     {SlideDirection::RightToLeft, 0.34375f},
                                     {SlideDirection::BottomToTop, 0.65625f},
                                     {SlideDirection::TopToBottom, 0.34375f}};
    for (const Case& c : cases) {
        // A new scene for each case, since tracks along the same axis cover the same rectangle and
        // would lie on top of each other under the finger.
        UiTestScene scene;
        Lever lever(scene, c.direction);
        const bool across = SlideAxis(c.direction) == 0;
        const glm::vec2 screenPoint = across ? glm::vec2(350.0f, 120.0f) : glm::vec2(120.0f, 350.0f);
        scene.Tap(scene.input.ScreenToWindow(screenPoint));
        EXPECT_FLOAT_EQ(lever.bar->value(), c.expected) << static_cast<int>(c.direction);
    }
}

TEST(UiShineTest, SweepsAgainEachIntervalInRealTimeEvenWhilePaused) {
    UiTestScene scene;
    auto* shine = scene.Panel("Reward", nullptr, {0.0f, 0.0f}, {200.0f, 100.0f})->AddComponent<UiShine>();
    shine->interval = 1.0f;
    shine->sweepDuration = 0.5f;
    // Scaled time now stands still, so progress can only come from real time.
    Time::timeScale = 0.0f;
    scene.rt.RunFor(0.25);
    EXPECT_NEAR(shine->SweepProgress(), 0.5f, 0.05f);
    // 0.75 s in, the 0.5 s sweep is over and the next is not due; a negative progress means no
    // sweep is running.
    scene.rt.RunFor(0.5);
    EXPECT_LT(shine->SweepProgress(), 0.0f);
    // The interval runs from the start of one sweep to the start of the next: 1.25 s is 0.25 s
    // into the second, again half way.
    scene.rt.RunFor(0.5);
    EXPECT_NEAR(shine->SweepProgress(), 0.5f, 0.05f);

    UiDrawList list;
    BuildUiDrawList(scene.rt, scene.input.screenSize(), list);
    ASSERT_EQ(list.Commands().size(), 4u);  // the image, then the band clipped to the button
    EXPECT_EQ(list.Commands()[1].kind, UiCommandKind::PushClip);
    EXPECT_EQ(list.Commands()[2].kind, UiCommandKind::Rect);
}

}  // namespace
