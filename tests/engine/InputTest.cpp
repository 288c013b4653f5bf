/*
 * Feeds pointer, key and window events into an InputSystem, steps its runtime a frame at a time
 * and reads the result back through the static Input functions. Touches and keys change only when
 * a frame takes what was fed, so the tests feed first, call Frame and then check. Window positions
 * count y from the top while touches count it from the bottom, so expected values are flipped
 * against a 600 high screen. The last test records the feeds that come from outside and applies
 * them to a second runtime.
 */
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/WindowEvent.h"
#include "engine/rig/CameraRigInput.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputSystem.h"

namespace {

class InputTest : public ::testing::Test {
protected:
    Runtime rt;
    // A reference into `rt`, so `rt` has to be declared first.
    InputSystem& input = rt.Get<InputSystem>();

    // The height is needed to flip y: without it no position below could be worked out.
    void SetUp() override { input.SetScreenSize({800.0f, 600.0f}); }
    void Frame() { rt.Step(1.0 / 60.0); }
    // Phases in list order, so one comparison checks both the number of touches and the state of
    // each.
    std::vector<TouchPhase> Phases() const {
        std::vector<TouchPhase> out;
        for (const Touch& t : Input::touches())
            out.push_back(t.phase);
        return out;
    }
};

TEST_F(InputTest, AFingerGoesThroughItsPhasesWithPositionsFromTheBottomLeft) {
    input.FeedPointer(0, {100.0f, 500.0f}, true);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100.0f, 100.0f));  // window y 500 of 600

    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    // Both moves fall into one frame and are summed: x goes 100 to 140, window y goes 500 to 470,
    // which is 30 upward.
    input.FeedPointer(0, {130.0f, 480.0f}, true);
    input.FeedPointer(0, {140.0f, 470.0f}, true);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(40.0f, 30.0f));  // both moves, dragged up

    // A lifted finger stays listed for exactly one frame as Ended, and the frame after that drops
    // it.
    input.FeedPointer(0, {140.0f, 470.0f}, false);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ATapBetweenTwoFramesStillReadsAsAPressThenARelease) {
    input.FeedPointer(0, {10.0f, 10.0f}, true);
    // Press and release arrive before the same frame, so the release is held back to the next one;
    // its 2 units of movement are reported there, with Ended.
    input.FeedPointer(0, {12.0f, 10.0f}, false);
    Frame();
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Began});
    Frame();
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Ended});
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(2.0f, 0.0f));
}

TEST_F(InputTest, TwoFingersCountAsTwoTouchesUntilBothAreGone) {
    input.FeedPointer(0, {10.0f, 10.0f}, true);
    input.FeedPointer(1, {300.0f, 300.0f}, true);
    Frame();
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

    input.FeedPointer(0, {10.0f, 10.0f}, false);
    Frame();
    EXPECT_EQ(Input::touchCount(), 2);  // the lifted finger is listed in the frame it ends
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Ended, TouchPhase::Stationary}));
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);
    // The index is a place in the list and not the finger's id: once finger 0 is gone, finger 1 is
    // found at index 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST_F(InputTest, LosingFocusCancelsTouchesAndReleasesKeys) {
    input.FeedPointer(0, {10.0f, 10.0f}, true);
    input.FeedKey("W", true);
    Frame();
    // No release is fed for the finger or the key; losing focus alone has to end both, and the key
    // still reports its GetKeyUp frame.
    WindowEvent lost;
    lost.type = WindowEventType::FocusLost;
    input.Feed(lost);
    Frame();
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Canceled});
    EXPECT_FALSE(Input::GetKey("w"));
    EXPECT_TRUE(Input::GetKeyUp("w"));
}

TEST_F(InputTest, GetTouchOutsideTheListIsAClearError) {
    Frame();
    // With no touches even index 0 is outside the list.
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
    EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);
}

TEST_F(InputTest, SystemFingersTakeTheLowestFreeIdsAndSkipMouseEventsMadeFromThem) {
    auto event = [](WindowEventType type, int64_t finger, glm::vec2 at, bool fromTouch = false) {
        WindowEvent e;
        e.type = type;
        e.fingerId = finger;
        e.position = at;
        e.button = 1;
        e.fromTouch = fromTouch;
        return e;
    };
    input.Feed(event(WindowEventType::FingerDown, 9001, {10.0f, 10.0f}));
    // The mouse event that goes with the first finger, marked by `fromTouch`; if it were not
    // skipped, the count below would be 3.
    input.Feed(event(WindowEventType::MouseDown, 0, {10.0f, 10.0f}, true));
    input.Feed(event(WindowEventType::FingerDown, 9002, {50.0f, 50.0f}));
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

    input.Feed(event(WindowEventType::FingerUp, 9001, {10.0f, 10.0f}));
    // The first frame lists the finger as Ended, the second removes it and frees id 0.
    Frame();
    Frame();
    input.Feed(event(WindowEventType::FingerDown, 9003, {70.0f, 70.0f}));
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // The new finger is listed after the one still down, so it has index 1 but id 0.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);  // the freed id is given again
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(InputTest, KeysReadDownForOneFrameAndHeldUntilReleasedWhateverTheirCase) {
    input.FeedKey("Space", true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetKey("SPACE"));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetKey("space"));
    input.FeedKey("Space", false);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp("space"));
    EXPECT_FALSE(Input::GetKey("space"));
}

TEST_F(InputTest, KeyAxesEaseTowardTheHeldDirectionAndSnapThroughZeroWhenReversed) {
    input.FeedKey("Right", true);
    Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 3.0f / 60.0f, 1e-5f);  // 3 units a second
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // At 3 units a second the remaining 0.95 takes about a third of a second; the exact 1 shows
    // that the axis stops at its end.
    rt.RunFor(1.0);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);

    input.FeedKey("Right", false);
    input.FeedKey("A", true);
    Frame();
    // Easing back from 1 would read 0.95 here; the reversal starts from zero instead, giving -0.05
    // after one frame.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -3.0f / 60.0f, 1e-5f);

    input.FeedKey("A", false);
    input.FeedKey("W", true);
    // Half a second is worth 1.5 units, enough for Vertical to go from 0 to 1 and for Horizontal
    // to come back from -0.05 and rest at exactly 0.
    rt.RunFor(0.5);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
}

TEST_F(InputTest, AVirtualAxisWinsOverTheKeysWhenItIsFurtherFromZero) {
    input.SetVirtualAxis("Vertical", -0.4f);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.4f);
    // The virtual value stays set at -0.4; the key axis wins once it has eased to 1, being further
    // from zero.
    input.FeedKey("Up", true);
    rt.RunFor(1.0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    input.SetVirtualAxis("Throttle", 7.0f);  // an axis of its own, clamped
    // Read without a frame in between: a virtual axis takes effect at once.
    EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), 1.0f);
}

TEST_F(InputTest, AnUnknownAxisReadsZeroAndIsWarnedOnce) {
    LogCapture log;
    EXPECT_EQ(Input::GetAxis("Mouse Wheel"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Mouse Wheel"), 0.0f);
    EXPECT_EQ(log.Count("no input axis named 'Mouse Wheel'"), 1);
}

TEST_F(InputTest, TheCameraRigReadsTheKeyAxesUnlessAReaderIsInstalled) {
    input.FeedKey("L", true);
    rt.RunFor(1.0);
    auto& rig = CameraRigInput::Current();
    EXPECT_EQ(rig.GetInputAxis("Horizontal2"), 1.0f);
    rig.SetAxisReader([](const std::string& name) { return name == "Horizontal2" ? 0.25f : 0.0f; }, nullptr);
    // The key is still held at 1, so 0.25 can only come from the installed reader.
    EXPECT_EQ(rig.GetInputAxis("Horizontal2"), 0.25f);
}

// Feeds as the window does: during a frame, before the input system takes the frame's input.
struct WindowLikeFeeder : Subsystem {
    // Not owned; it must be set before the first frame that has `press` on.
    InputSystem* input = nullptr;
    bool press = false;
    void FrameStart() override {
        // The exchange clears the request as it reads it, so one `press` gives one pointer event.
        if (std::exchange(press, false)) input->FeedPointer(3, {50.0f, 60.0f}, true);
    }
};
// Feeds as the autopilot does: a component, during the frame's updates.
struct ComponentFeeder : Behaviour {
    // Feeds on every update, so the observer would be told of it in both frames if components
    // counted as outside.
    void Update() override { InputSystem::Current().FeedKey("Space", true); }
};

TEST_F(InputTest, OnlyWhatComesFromOutsideIsToldWithTheFrameThatReadsItAndPlaysBackTheSame) {
    std::vector<std::pair<InputFeed, int64_t>> told;
    input.SetFeedObserver([&](const InputFeed& f, int64_t frame) { told.emplace_back(f, frame); });
    auto window = std::make_unique<WindowLikeFeeder>();
    window->input = &input;
    // Taken before the move: the runtime owns the feeder from then on, and the test still needs to
    // reach it.
    WindowLikeFeeder& feeder = *window;
    rt.AddSubsystem(std::move(window));
    rt.CreateObject("pilot")->AddComponent<ComponentFeeder>();

    input.FeedKey("W", true);  // between frames: read by the next one
    Frame();
    feeder.press = true;  // in frame 2, before its input is taken
    Frame();
    ASSERT_EQ(told.size(), 2u) << "the component's Space is the game's own doing";
    EXPECT_EQ(told[0].first.kind, InputFeed::Kind::Key);
    EXPECT_EQ(told[0].first.name, "W");
    EXPECT_EQ(told[0].second, 1);
    EXPECT_EQ(told[1].first.kind, InputFeed::Kind::Pointer);
    EXPECT_EQ(told[1].second, 2);

    Runtime replay;
    InputSystem& again = replay.Get<InputSystem>();
    // The same size as in the recording, since the flipped positions depend on it.
    again.SetScreenSize({800.0f, 600.0f});
    for (int frame = 1; frame <= 2; ++frame) {
        // Each feed is applied before the step of the frame it was told with; frames count from 1.
        for (const auto& [feed, at] : told)
            if (at == frame) again.Apply(feed);
        replay.Step(1.0 / 60.0);
    }
    ASSERT_EQ(again.touchCount(), 1);
    // The feeder's window y of 60 becomes 600 - 60 = 540.
    EXPECT_EQ(again.GetTouch(0).position, glm::vec2(50.0f, 540.0f));
    EXPECT_TRUE(again.GetKey("W"));
}

}  // namespace
