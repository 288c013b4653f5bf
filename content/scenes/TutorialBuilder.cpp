#include "content/scenes/TutorialBuilder.h"

#include "content/scenes/CanvasOrder.h"
#include "content/scenes/MainGameParts.h"
#include "content/scenes/UiKit.h"
#include "content/scenes/UiTheme.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/flight/GameManager.h"
#include "game/flight/TakeOffTutorial.h"
#include "game/flight/TutorialManager.h"
#include "game/presentation/SideClearance.h"
#include "game/presentation/TakeOffCue.h"
#include "game/presentation/TipTouchNotice.h"

namespace {

constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.62f};
constexpr glm::vec2 kCardSize{780.0f, 340.0f};
constexpr float kSeam = 0.5f;  // canvas units

// Cards beside the controls they explain: right of the levers, left of the stick, and high enough to
// leave the row of speed buttons under them in sight on every screen shape. A 4:3 screen has less
// room between the levers and the stick than a card is wide: there it narrows (SideClearance).
constexpr glm::vec2 kBesideThrottle{0.0f, 0.0f}, kBesideThrottleAt{410.0f, 200.0f};
constexpr glm::vec2 kBesideStick{1.0f, 0.0f}, kBesideStickAt{-550.0f, 200.0f};

template <class T>
void Bind(Button* button, T* component, void (T::*step)()) {
    Ref<T> target = component;
    button->onClick.AddPersistentListener([target, step] { (target.get()->*step)(); });
}

}  // namespace

GameObject* TutorialBuilder::Build(MainGameParts& parts, GameObject* level, LevelData::Tutorial kind) {
    Canvas* canvas = UiKit::MakeCanvas("Tutorial", CanvasOrder::kTutorial, level);
    GameObject* tutorial = canvas->gameObject();
    if (kind == LevelData::Tutorial::TakeOff)
        BuildTakeOffTutorial(parts, tutorial);
    else if (kind == LevelData::Tutorial::Controls)
        BuildControlsTutorial(parts, tutorial);
    // Over every step: why a touch on the dimmed screen (the pause or camera button) does nothing.
    GameObject* notice =
        UiKit::Panel("TipNotice", tutorial, UiBox::At({0.5f, 0.5f}, {0.0f, 150.0f}, {1240.0f, 90.0f}),
                     UiTheme::panelSolid, 45.0f, false);
    UiKit::Label("Text", notice, UiBox::Fill(12.0f), parts.data.texts.Get("tutorial.blocked"),
                 UiTheme::bodySize, UiTheme::gold, TextAnchor::MiddleCenter, true);
    tutorial->AddComponent<TipTouchNotice>()->notice = notice;
    tutorial->SetActive(false);
    return tutorial;
}

void TutorialBuilder::BuildControlsTutorial(MainGameParts& parts, GameObject* tutorial) {
    auto* steps = tutorial->AddComponent<TutorialManager>();
    Button* next = nullptr;
    steps->throttleblackPanel = DimAround("ThrottleBlackPanel", tutorial, kThrottleWindow);
    steps->throttleMainPanel = Card(parts, "ThrottleMainPanel", tutorial, kBesideThrottle, kBesideThrottleAt,
                                    "tutorial.throttleTitle", "tutorial.throttle", "tutorial.next", &next);
    Bind(next, steps, &TutorialManager::StartJoystickUpDownTutorial);

    steps->joystickblackPanel = DimAround("JoystickBlackPanel", tutorial, kStickWindow);
    steps->joystickUpDownPanel = Card(parts, "JoystickUpDownPanel", tutorial, kBesideStick, kBesideStickAt,
                                      "tutorial.stickTitle", "tutorial.stickUpDown", "tutorial.next", &next);
    Bind(next, steps, &TutorialManager::StartJoystickLeftRightTutorial);
    steps->joystickLeftRightPanel =
        Card(parts, "JoystickLeftRightPanel", tutorial, kBesideStick, kBesideStickAt, "tutorial.stickTitle",
             "tutorial.stickLeftRight", "tutorial.next", &next);
    Bind(next, steps, &TutorialManager::StartTouchTutorial);

    // The look step keeps its own light backdrop: the sky it talks about stays in view.
    GameObject* touch = Dim("TouchMainPanel", tutorial);
    Card(parts, "Card", touch, {0.5f, 0.5f}, {0.0f, 60.0f}, "tutorial.touchTitle", "tutorial.touch",
         "tutorial.fly", &next)
        ->SetActive(true);
    touch->SetActive(false);
    steps->touchMainPanel = touch;
    Bind(next, steps, &TutorialManager::EndTutorial);
}

void TutorialBuilder::BuildTakeOffTutorial(MainGameParts& parts, GameObject* tutorial) {
    Button* next = nullptr;
    GameObject* throttleBlack = DimAround("ThrottleBlackPanel", tutorial, kThrottleWindow);
    GameObject* throttleMain =
        Card(parts, "ThrottleMainPanel", tutorial, kBesideThrottle, kBesideThrottleAt,
             "tutorial.throttleTitle", "tutorial.takeOffThrottle", "tutorial.gotIt", &next);
    Button* throttleDone = next;
    GameObject* takeOffBlack = DimAround("TakeOffBlackPanel", tutorial, kStickWindow);
    GameObject* takeOffMain = Card(parts, "TakeOffMainPanel", tutorial, kBesideStick, kBesideStickAt,
                                   "tutorial.takeOffTitle", "tutorial.takeOff", "tutorial.fly", &next);
    // The component freezes the game on the throttle step when the object is first shown, so its
    // panels are set before it is added.
    auto* steps = tutorial->AddComponent<TakeOffTutorial>();
    steps->throttleMainPanel = throttleMain;
    steps->throttleblackPanel = throttleBlack;
    steps->takeOffMainPanel = takeOffMain;
    steps->takeOffBlackPanel = takeOffBlack;
    Bind(throttleDone, steps, &TakeOffTutorial::DisableThrottleTutorial);
    Bind(next, steps, &TakeOffTutorial::TurnOffTutorial);
    // The take-off step comes once the plane has rolled up to flying speed, and goes once it is up.
    auto* cue = tutorial->AddComponent<TakeOffCue>();
    cue->panels = {takeOffBlack, takeOffMain};
}

GameObject* TutorialBuilder::Dim(const char* name, GameObject* parent) {
    GameObject* dim = UiKit::Node(name, parent, UiBox::Fill());
    UiKit::Image(dim, kDim * glm::vec4(1.0f, 1.0f, 1.0f, 0.6f), 0.0f, {}, true);
    return dim;
}

// Four dark pieces around a clear window, anchored to the window's corner of the screen so the window
// stays over its control on any screen shape. They swallow touches; the window does not need to, the
// step's card has the control that moves on.
GameObject* TutorialBuilder::DimAround(const char* name, GameObject* parent, const Window& w) {
    GameObject* dim = UiKit::Node(name, parent, UiBox::Fill(), false);
    const float cx = w.corner.x;
    const float side = cx == 0.0f ? 1.0f : -1.0f;  // inward from the corner
    // Under and over the window a little wider than it, so no seam shows where the pieces meet.
    const float width = w.to.x - w.from.x + 2.0f * kSeam;
    const float start = side * (w.from.x - kSeam);
    // Beside the window, from the corner's edge: the full height.
    UiKit::Image(
        UiKit::Node("Edge", dim, {{cx, 0.0f}, {cx, 1.0f}, {cx, 0.5f}, {0.0f, 0.0f}, {w.from.x, 0.0f}}), kDim,
        0.0f, {}, true);
    // Beyond the window, to the far edge: the full height.
    UiKit::Image(UiKit::Node("Far", dim,
                             {{0.0f, 0.0f}, {1.0f, 1.0f}, {1.0f - cx, 0.5f}, {0.0f, 0.0f}, {-w.to.x, 0.0f}}),
                 kDim, 0.0f, {}, true);
    // Under and over the window, its width.
    UiKit::Image(
        UiKit::Node("Under", dim, {{cx, 0.0f}, {cx, 0.0f}, {cx, 0.0f}, {start, 0.0f}, {width, w.from.y}}),
        kDim, 0.0f, {}, true);
    UiKit::Image(
        UiKit::Node("Over", dim, {{cx, 0.0f}, {cx, 1.0f}, {cx, 1.0f}, {start, 0.0f}, {width, -w.to.y}}), kDim,
        0.0f, {}, true);
    // A bright frame around the window draws the eye to the control.
    GameObject* frame = UiKit::Node(
        "Frame", dim, {{cx, 0.0f}, {cx, 0.0f}, {cx, 0.0f}, {side * w.from.x, w.from.y}, w.to - w.from});
    for (const UiBox& edge :
         {UiBox{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 8}}, UiBox{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 8}},
          UiBox{{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {8, 0}}, UiBox{{1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {8, 0}}})
        UiKit::Image(UiKit::Node("Edge", frame, edge), UiTheme::gold, 4.0f);
    return dim;
}

GameObject* TutorialBuilder::Card(MainGameParts& parts, const char* name, GameObject* parent,
                                  glm::vec2 anchor, glm::vec2 position, const char* titleId,
                                  const char* lineId, const char* buttonId, Button** button) {
    const GameTexts& texts = parts.data.texts;
    GameObject* card = UiKit::Panel(name, parent, UiBox::At(anchor, position, kCardSize), UiTheme::panelSolid,
                                    UiTheme::radius, false);
    // The texts span the card less a margin, so they follow it where it narrows.
    constexpr float kMargin = 30.0f;
    UiKit::Label("Title", card,
                 {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -22.0f}, {-2 * kMargin, 60.0f}},
                 texts.Get(titleId), UiTheme::headingSize, UiTheme::gold, TextAnchor::MiddleCenter, true);
    Text* line = UiKit::Label(
        "Line", card, {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -92.0f}, {-2 * kMargin, 110.0f}},
        texts.Get(lineId), UiTheme::bodySize, UiTheme::text, TextAnchor::MiddleCenter);
    line->wrap = true;
    if (anchor.y == 0.0f) {  // the cards beside the levers and the stick
        auto* clearance = card->AddComponent<SideClearance>();
        GameObject* controls = parts.game->controls.get();
        for (const char* lever :
             {"ThrottleLever", "ThrottleLever/Caption", "BrakeLever", "BrakeLever/Caption"})
            clearance->besideLeft.push_back(controls->FindChild(lever));
        clearance->besideRight.push_back(controls->FindChild("Joystick"));
    }
    *button = UiKit::TextButton("Next", card, UiBox::At({0.5f, 0.0f}, {0.0f, 28.0f}, {380.0f, 104.0f}),
                                texts.Get(buttonId), UiTheme::action, {});
    return card;
}
