/*
 * Sends finger presses, moves and releases through a UiTestScene and checks which widget receives
 * them. Down and Up set the state of a finger and the Frame after them handles it, while Tap needs
 * no extra Frame. A screen-wide panel with a PointerJournal lies behind the buttons, so its
 * journal shows what got past them, and counters on the buttons show the clicks. The tests go from
 * picking the topmost target, through switched-off widgets and drags, to two fingers and buttons
 * that remove themselves.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Text.h"
#include "tests/engine/UiTestScene.h"

namespace {

// Writes every pointer event it gets, as a touch panel would receive them.
class PointerJournal : public Behaviour,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
public:
    std::vector<std::string> events;
    // Sum of the deltas of the drag events, in pixels with y up.
    glm::vec2 dragged{0.0f};

    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData& e) override {
        events.push_back("drag");
        dragged += e.delta;
    }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

using Events = std::vector<std::string>;

class UiRoutingTest : public ::testing::Test {
protected:
    UiTestScene scene;
    PointerJournal* behind = nullptr;

    void SetUp() override {
        // Made before a test adds its own widgets, so later siblings on the same canvas lie over
        // it.
        behind =
            scene.Panel("Behind", nullptr, {0.0f, 0.0f}, {1920.0f, 1080.0f})->AddComponent<PointerJournal>();
    }
    // The listener keeps the pointer, so the counter must live as long as the button can be
    // clicked. Several buttons may share one counter. With a null parent the button goes on the
    // scene's own canvas.
    Button* MakeButton(const std::string& name, glm::vec2 bottomLeft, int* clicks,
                       GameObject* parent = nullptr) {
        auto* button = scene.Panel(name, parent, bottomLeft, {200.0f, 100.0f})->AddComponent<Button>();
        button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }
};

TEST_F(UiRoutingTest, ThePressGoesToTheTopmostTargetOnly) {
    int first = 0, second = 0;
    MakeButton("First", {100.0f, 100.0f}, &first);
    Button* second_ = MakeButton("Second", {150.0f, 100.0f}, &second);              // overlaps, later sibling
    // First covers x 100 to 300 and Second 150 to 350. The centre of Second is at 250, so 60 to
    // the left is 190, inside both.
    scene.Tap(scene.WindowCentre(second_->gameObject()) - glm::vec2(60.0f, 0.0f));  // where both are
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(behind->events.empty());
}

TEST_F(UiRoutingTest, SortingOrderBeatsHierarchyOrderBetweenCanvases) {
    for (int order : {-1, 1}) {
        SCOPED_TRACE(order);
        int main = 0, other = 0;
        Button* onMain = MakeButton("OnMain", {100.0f, 100.0f}, &main);
        auto* otherCanvas = GameObject::Create("Other")->AddComponent<Canvas>();  // later in the hierarchy
        // The same reference as the main canvas, so the two buttons cover the same pixels and only
        // the order decides.
        otherCanvas->referenceResolution = {1920.0f, 1080.0f};
        otherCanvas->sortingOrder = order;
        MakeButton("OnOther", {100.0f, 100.0f}, &other, otherCanvas->gameObject());
        scene.Tap(onMain->gameObject());
        EXPECT_EQ(main, order < 0 ? 1 : 0);
        EXPECT_EQ(other, order < 0 ? 0 : 1);
        // Both are removed and a frame is run, so the second pass does not meet the buttons of the
        // first.
        Destroy(onMain->gameObject());
        Destroy(otherCanvas->gameObject());
        scene.Frame();
    }
}

TEST_F(UiRoutingTest, ALabelOnAButtonPassesTheTouchUpToTheButton) {
    int clicks = 0;
    Button* button = MakeButton("Button", {100.0f, 100.0f}, &clicks);
    GameObject* label = GameObject::Create("Label", button->gameObject());
    label->AddComponent<Text>()->text = "PLAY";
    // The label has no rect of its own and fills the button, so this tap lands on the label. The
    // click counted is that of its parent.
    scene.Tap(label);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiRoutingTest, HiddenAndSwitchedOffButtonsLetTheTouchThroughToWhatIsBehind) {
    struct Case {
        const char* name;
        std::function<void(Button*)> switchOff;
    };
    const std::vector<Case> cases = {
        {"hidden object", [](Button* b) { b->gameObject()->SetActive(false); }},
        {"hidden parent", [](Button* b) { b->gameObject()->parent()->SetActive(false); }},
        {"disabled canvas",
         [](Button* b) { b->gameObject()->parent()->GetComponent<Canvas>()->SetEnabled(false); }},
        {"image switched off", [](Button* b) { b->image()->SetEnabled(false); }},
        {"image not a raycast target", [](Button* b) { b->image()->raycastTarget = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The button gets a canvas of its own, since two of the cases switch off the whole parent.
        // On the scene's canvas that would take the panel behind along with it.
        auto* overlay = GameObject::Create("Overlay")->AddComponent<Canvas>();
        overlay->referenceResolution = {1920.0f, 1080.0f};
        int clicks = 0;
        Button* button = MakeButton("Button", {100.0f, 100.0f}, &clicks, overlay->gameObject());
        // Taken while the button is still shown, so the tap does not depend on the layout of a
        // hidden one.
        const glm::vec2 at = scene.WindowCentre(button->gameObject());
        c.switchOff(button);
        // The journal carries over from case to case, so it is emptied to hold just this tap.
        behind->events.clear();
        scene.Tap(at);
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(behind->events, (Events{"down", "up", "click"}));
        Destroy(overlay->gameObject());
        scene.Frame();
    }
}

TEST_F(UiRoutingTest, ANonInteractableButtonTakesTheTouchButDoesNothing) {
    int clicks = 0;
    Button* button = MakeButton("Button", {100.0f, 100.0f}, &clicks);
    // Unlike a hidden button, this one still blocks: the panel behind gets nothing, so a
    // greyed-out button does not let a touch act on what it covers.
    button->interactable = false;
    scene.Down(scene.WindowCentre(button->gameObject()));
    scene.Frame();
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(button->image()->tint(), button->disabledColor);
    scene.Up(scene.WindowCentre(button->gameObject()));
    scene.Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(behind->events.empty());

    button->interactable = true;
    scene.Down(scene.WindowCentre(button->gameObject()));
    scene.Frame();
    // Checked while the finger is still down; the tint goes back to normal only after the release.
    EXPECT_EQ(button->image()->tint(), button->pressedColor);
    scene.Up(scene.WindowCentre(button->gameObject()));
    scene.Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->image()->tint(), button->normalColor);
}

TEST_F(UiRoutingTest, AClickNeedsThePressAndTheReleaseOnTheSameButton) {
    int a = 0, b = 0;
    Button* buttonA = MakeButton("A", {100.0f, 100.0f}, &a);
    Button* buttonB = MakeButton("B", {600.0f, 100.0f}, &b);
    scene.Down(scene.WindowCentre(buttonA->gameObject()));
    scene.Frame();
    // The release over B is not enough for B, which never had the press, and A loses its click
    // because the finger was lifted elsewhere.
    scene.Up(scene.WindowCentre(buttonB->gameObject()));
    scene.Frame();
    EXPECT_EQ(a + b, 0);

    // Wandering off and coming back before lifting still clicks.
    scene.Down(scene.WindowCentre(buttonA->gameObject()));
    scene.Frame();
    // Another Down without an Up in between moves the same finger; it is not a new press.
    scene.Down(scene.WindowCentre(buttonB->gameObject()));
    scene.Frame();
    scene.Down(scene.WindowCentre(buttonA->gameObject()));
    scene.Frame();
    scene.Up(scene.WindowCentre(buttonA->gameObject()));
    scene.Frame();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(UiRoutingTest, DragsBeginPastTheThresholdAndReportPixelDeltasUpTheScreen) {
    scene.Down({500.0f, 500.0f});
    scene.Frame();
    // 4 across and 3 up make a distance of exactly 5, which must not start a drag yet.
    scene.Down({504.0f, 497.0f});  // 5 pixels: still a press
    scene.Frame();
    EXPECT_EQ(behind->events, Events{"down"});
    // Now (20, -10) from the press, about 22 pixels, so the drag begins and its first drag event
    // follows. That event carries the step since the last frame, (16, 7) with y up, not the whole
    // way from the press. With the (10, 0) of the next move the sum is (26, 7), and the earlier
    // (4, 3) is never reported.
    scene.Down({520.0f, 490.0f});
    scene.Frame();
    scene.Down({530.0f, 490.0f});
    scene.Frame();
    scene.Up({530.0f, 490.0f});
    scene.Frame();
    // The panel took both the press and the drag, so lifting over it still clicks it.
    EXPECT_EQ(behind->events, (Events{"down", "begin", "drag", "drag", "up", "click", "end"}));
    EXPECT_EQ(behind->dragged, glm::vec2(26.0f, 7.0f));  // the frames after the threshold; y up
}

TEST_F(UiRoutingTest, ADragTakenByAParentCancelsTheClickOnTheButtonUnderTheFinger) {
    int clicks = 0;
    // The button is a child of the panel here, so the drag can go up to the panel's handlers while
    // the press stays with the button.
    Button* button = MakeButton("Button", {100.0f, 100.0f}, &clicks, behind->gameObject());
    const glm::vec2 at = scene.WindowCentre(button->gameObject());
    scene.Down(at);
    scene.Frame();
    // 30 pixels from the centre is still inside the 200 wide button, so the click is lost to the
    // drag and not to leaving the button.
    scene.Down(at + glm::vec2(30.0f, 0.0f));
    scene.Frame();
    scene.Up(at + glm::vec2(30.0f, 0.0f));
    scene.Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isPressed());
    // No down, up or click: the button took the press, and the panel received only the drag.
    EXPECT_EQ(behind->events, (Events{"begin", "drag", "end"}));
}

TEST_F(UiRoutingTest, TwoFingersWorkTwoButtonsIndependently) {
    int held = 0, tapped = 0;
    Button* holdButton = MakeButton("Hold", {100.0f, 100.0f}, &held);
    Button* tapButton = MakeButton("Tap", {600.0f, 100.0f}, &tapped);
    // The last argument is the finger. Finger 0 stays down while finger 1 taps.
    scene.Down(scene.WindowCentre(holdButton->gameObject()), 0);
    scene.Frame();
    scene.Tap(scene.WindowCentre(tapButton->gameObject()), 1);
    EXPECT_EQ(tapped, 1);
    EXPECT_EQ(held, 0);
    // The frames of the other finger's tap must neither release this button nor click it.
    EXPECT_TRUE(holdButton->isPressed());
    scene.Up(scene.WindowCentre(holdButton->gameObject()), 0);
    scene.Frame();
    EXPECT_EQ(held, 1);
}

TEST_F(UiRoutingTest, AButtonDestroyedOrHiddenByItsOwnClickIsSafe) {
    int clicks = 0;
    Button* closer = MakeButton("Closer", {100.0f, 100.0f}, &clicks);
    // Runs on the same click as the counting listener from MakeButton, so the button goes away
    // while its own click is still being handled.
    closer->onClick.AddListener([closer] { closer->gameObject()->SetActive(false); });
    Button* destroyer = MakeButton("Destroyer", {600.0f, 100.0f}, &clicks);
    destroyer->onClick.AddListener([destroyer] { Destroy(destroyer->gameObject()); });
    // Kept from before the first tap, since the button is hidden by the time the point is used
    // again.
    const glm::vec2 closerAt = scene.WindowCentre(closer->gameObject());
    scene.Tap(closerAt);
    scene.Tap(destroyer->gameObject());
    scene.Tap(closerAt);  // nothing there now but the panel behind
    // One click from each button. The third tap adds none and appears in the panel's journal
    // instead, which also shows that the first two did not reach it.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(behind->events, (Events{"down", "up", "click"}));
}

}  // namespace
