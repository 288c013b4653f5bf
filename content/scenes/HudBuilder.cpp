/*
 * Builds the flight's interface: levers, stick, readouts, bars, warnings, minimap, photo frame and
 * fade cover. The finished pieces go to the GameManager, to the shared `parts` and to the scene
 * handle, where the rest of the program finds them. Build runs its steps in a fixed order, because
 * later ones look up earlier nodes by name or through `parts`; a renamed node or a moved call
 * breaks those lookups. Many pieces start hidden and wait to be switched on. Siblings made later
 * lie over earlier ones, which settles both what is drawn on top and what gets a touch first.
 */
#include "content/scenes/HudBuilder.h"

#include <vector>

#include "content/data/GameData.h"
#include "content/scenes/CanvasOrder.h"
#include "content/scenes/MainGameParts.h"
#include "content/scenes/MainGameScene.h"
#include "content/scenes/SceneObjects.h"
#include "content/scenes/UiKit.h"
#include "content/scenes/UiTheme.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/nav/Minimap.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/controls/JoystickArea.h"
#include "game/controls/MobileInputFeeder.h"
#include "game/controls/PilotControls.h"
#include "game/controls/UITouchPanel.h"
#include "game/flight/AltitudeLimiter.h"
#include "game/flight/GameManager.h"
#include "game/flight/LevelCompleteFailManager.h"
#include "game/flight/SliderColorChange.h"
#include "game/flight/TimerManager.h"
#include "game/flight/UIManager.h"
#include "game/presentation/AutoHide.h"
#include "game/presentation/GateCounter.h"
#include "game/presentation/MinimapView.h"
#include "game/presentation/SideClearance.h"
#include "game/presentation/WaypointMarkers.h"

namespace {

const std::string& T(const MainGameParts& parts, const char* id) {
    return parts.data.texts.Get(id);
}

// A tween that fades its object's colour in each time it is shown.
void FadeInOnShow(GameObject* object, float seconds, float alpha) {
    auto* fade = object->AddComponent<Tween>();
    fade->kind = TweenKind::Alpha;
    // Each run starts from `from`. Starting from the current colour would show no fade the second
    // time, since the first run left it at full alpha.
    fade->startFromCurrent = false;
    fade->from = glm::vec4(0.0f);
    fade->to = glm::vec4(alpha);
    fade->duration = seconds;
    fade->ease = Ease::OutSine;
    fade->restartOnEnable = true;
    // Runs on real time, so the fade still finishes while the game's time is slowed or stopped.
    fade->useUnscaledTime = true;
}

// A readout of the dashboard: a small caption over a big number.
Text* Readout(GameObject* dash, float x, const std::string& caption) {
    // `x` is the left edge of a 150-wide column. The dashboard uses 20, 185 and 350, so columns
    // are 15 apart and the last ends at 500 of the panel's 520. The caption ends 110 below the
    // panel's top, and the number starts at 112.
    UiKit::Label("Caption", dash, UiBox::At({0.0f, 1.0f}, {x, -74.0f}, {150.0f, 36.0f}), caption,
                 UiTheme::smallSize, UiTheme::textDim, TextAnchor::MiddleCenter, true);
    return UiKit::Label("Value", dash, UiBox::At({0.0f, 1.0f}, {x, -112.0f}, {150.0f, 70.0f}), "0",
                        UiTheme::readoutSize, UiTheme::text, TextAnchor::MiddleCenter, true);
}

// The level's message heads the column of bars and warnings at the top middle.
GameObject* TopMiddleLead(GameObject* canvas) {
    // Found by name, so BuildWarnings has to make the message before it asks for the first banner
    // or bar.
    return canvas->FindChild("Message");
}

}  // namespace

void HudBuilder::Build(MainGameParts& parts) {
    GameManager& game = *parts.game;
    Canvas* controlsCanvas = UiKit::MakeCanvas("ControlsCanvas", CanvasOrder::kFlightControls);
    game.mainControlsCanvas = controlsCanvas;
    GameObject* canvas = controlsCanvas->gameObject();
    // Under everything else: the markers that point the way to the next checkpoint.
    auto* markers = UiKit::Node("WaypointMarkers", canvas, UiBox::Fill())->AddComponent<WaypointMarkers>();

    // Under the controls canvas, so the minimap goes when the end cut-scene hides the controls.
    Canvas* map = UiKit::MakeCanvas("MapCanvas", CanvasOrder::kMinimap, canvas);
    // Set early because BuildWarnings later reaches the UIManager through this field.
    game.mapCanvas = map->gameObject();

    // Starts hidden and is handed to the game. The levers, the stick, the speed buttons and the
    // look panel under it stay unseen and untouchable until this node is activated.
    GameObject* controls = UiKit::Node("Controls", canvas, UiBox::Fill(), false);
    game.controls = controls;
    // Comes before BuildControls so that the look panel lies lowest. Made later, it would cover
    // the levers and the stick and take their touches.
    BuildTouchLook(controls);
    BuildControls(parts, controls);
    // The names must match those given in BuildControls, since each result is used at once. The
    // lever captions are listed separately because they stand above their lever's box, so the
    // lever's own rectangle does not cover them.
    for (const char* control : {"ThrottleLever", "ThrottleLever/Caption", "BrakeLever", "BrakeLever/Caption",
                                "Joystick", "Speed1x", "Speed2x", "Speed3x"})
        markers->keepClearOf.push_back(controls->FindChild(control)->GetComponent<RectTransform>());
    BuildDashboard(parts, canvas, map->gameObject());
    // Sets the pause, rewind and camera buttons. BuildMinimap reads the first and
    // KeepTopMiddleClear all three, so this step goes before both.
    BuildButtons(parts, canvas);
    BuildWarnings(parts, canvas);
    BuildMissions(parts, canvas);
    BuildMinimap(parts, map->gameObject());
    // Waits until the dashboard, the warnings, the mission bars and the minimap exist, as it looks
    // them up by name.
    KeepTopMiddleClear(parts, canvas, map->gameObject());
    // Drawn over the markers too: the flight's readouts top left and the minimap on the right.
    for (GameObject* panel : {canvas->FindChild("DashBoard"), map->gameObject()->FindChild("Minimap")})
        markers->keepClearOf.push_back(panel->GetComponent<RectTransform>());
    BuildOverlays(parts);

    // The timer gets a root object of its own, so hiding the controls or the canvas does not
    // switch it off.
    GameObject* timerObject = SceneObjects::Empty("TimeManager", nullptr);
    auto* timer = timerObject->AddComponent<TimerManager>();
    timer->timerIsRunning = false;  // the altitude ceiling and the distance missions start it
    // Starts on the altitude ceiling's counter, made in BuildWarnings. The two distance missions
    // have counters of their own in `parts`.
    timer->timerText = parts.altitudeCounter;
    game.timeManager = timer;
}

void HudBuilder::KeepTopMiddleClear(MainGameParts& parts, GameObject* canvas, GameObject* mapCanvas) {
    // The level's message, the mission bars and the warnings at the top middle, between the readouts on
    // the left and the buttons and minimap on the right: a 4:3 screen has less room between them.
    const std::vector<Ref<GameObject>> left = {canvas->FindChild("DashBoard"),
                                               canvas->FindChild("AltitudeBar")};
    // The camera button reaches furthest in from the right: 322 + 116 = 438 units, against 30 +
    // 250 = 280 for the minimap. On the left, the dashboard and the altitude bar both end at 30 +
    // 520 = 550.
    const std::vector<Ref<GameObject>> right = {
        parts.cameraButton->gameObject(), parts.handle->rewindButton->gameObject(),
        parts.handle->pauseButton->gameObject(), mapCanvas->FindChild("Minimap")};
    // All eleven nodes are still hidden here, so the lookup has to reach inactive children too. A
    // new bar or warning at the top middle must be added to this list, or it may run under the
    // readouts on a narrow screen.
    for (const char* name :
         {"Message", "WaterTank", "FuelBar", "IntelDistanceBar", "DownloadBar", "CelebrityDistanceBar",
          "MissWarning", "AltitudeWarning", "AltitudeLimiterPopup", "TooCloseWarning", "OutOfRangeWarning"}) {
        // Each node gets its own component with the same two lists of neighbours, so each is
        // fitted by itself, whatever else is shown.
        auto* clearance = canvas->FindChild(name)->AddComponent<SideClearance>();
        clearance->besideLeft = left;
        clearance->besideRight = right;
    }
}

void HudBuilder::BuildDashboard(MainGameParts& parts, GameObject* canvas, GameObject* mapCanvas) {
    GameObject* dash =
        UiKit::Panel("DashBoard", canvas, UiBox::At({0.0f, 1.0f}, {30.0f, -30.0f}, {520.0f, 200.0f}),
                     UiTheme::panel, UiTheme::radius);
    UiKit::ClearOfBanners(dash);
    // Sits on the map canvas and not on the dashboard, and BuildWarnings fetches it from there to
    // add the coin notice.
    auto* hud = mapCanvas->AddComponent<UIManager>();
    hud->SetEnabled(false);  // the level switches the readouts on when the flight begins
    hud->dashBoard = dash;
    // The title row: the plane's name, and the gate count on the right while a chain is flown.
    hud->planeName =
        UiKit::Label("PlaneName", dash, UiBox::At({0.0f, 1.0f}, {26.0f, -14.0f}, {300.0f, 48.0f}), "",
                     UiTheme::bodySize, UiTheme::gold, TextAnchor::MiddleLeft, true);
    // Hidden at first, as no chain is being flown when the level opens.
    GameObject* pill =
        UiKit::Panel("GateCounter", dash, UiBox::At({1.0f, 1.0f}, {-14.0f, -12.0f}, {190.0f, 52.0f}),
                     UiTheme::track, 26.0f, false);
    // Lives on the canvas while the pill it controls starts hidden. Hiding the pill therefore
    // leaves the counter's own object active.
    auto* gates = canvas->AddComponent<GateCounter>();
    gates->counter = pill;
    gates->caption = T(parts, "hud.gate");
    gates->counterText = UiKit::Label("Text", pill, UiBox::Fill(), "", UiTheme::bodySize, UiTheme::text,
                                      TextAnchor::MiddleCenter, true);
    auto* burst = SceneObjects::Empty("GatePassBurst", nullptr)->AddComponent<ParticleSystem>();
    // The preset goes in first and the lines below override parts of it. Applied afterwards, it
    // could undo the one-shot settings and the burst's size and speed.
    parts.data.effects.Particles(EffectsFile::kEndingSparkles).ApplyTo(*burst);
    burst->playOnAwake = false;
    burst->looping = false;
    // At 260 particles a second, 0.3 seconds give about 78 sparkles. The last of them fade 1.2
    // seconds later, so the burst is over after roughly 1.5 seconds.
    burst->duration = 0.3f;
    burst->emissionRate = 260.0f;
    burst->startSize = 2.4f;
    burst->startSpeed = 20.0f;
    burst->startLifetime = 1.2f;
    gates->passBurst = burst;
    hud->altitudeText = Readout(dash, 20.0f, T(parts, "hud.altitude"));
    hud->speedText = Readout(dash, 185.0f, T(parts, "hud.speed"));
    hud->pitchText = Readout(dash, 350.0f, T(parts, "hud.roll"));
    // Kept in the data's order, so an index into `data.planes` fits this list as well.
    for (const PlaneData& plane : parts.data.planes)
        hud->planeNames.push_back(plane.name);

    // The altitude bar under the dashboard; the plane's altitude limiter shows and hides it.
    Slider* bar = Bar("AltitudeBar", canvas, UiBox::At({0.0f, 1.0f}, {30.0f, -246.0f}, {520.0f, 64.0f}),
                      false, UiTheme::good);
    // With the ceiling as the maximum, the slider takes the altitude itself and needs no scaling.
    bar->SetMaxValue(AltitudeLimiter::kCeiling);
    parts.altitudeSlider = bar;
    parts.altitudeFill = bar->fillRect->gameObject()->GetComponent<UiImage>();
    GameObject* holder = bar->gameObject();
    // Goes by the dashboard, which ends 30 + 200 = 230 units down. The bar starts at 246, so the
    // two keep a gap of 16.
    UiKit::ClearOfBanners(holder, dash);
    UiKit::Label("Caption", holder, UiBox::At({0.0f, 0.5f}, {22.0f, 0.0f}, {120.0f, 40.0f}),
                 T(parts, "hud.altitude"), UiTheme::smallSize, UiTheme::text, TextAnchor::MiddleLeft, true);
    // The dashboard shows the altitude; the bar shows how near the ceiling it is, and says the ceiling.
    UiKit::Label("Ceiling", holder, UiBox::At({1.0f, 0.5f}, {-22.0f, 0.0f}, {260.0f, 40.0f}),
                 T(parts, "hud.ceiling") + " " + std::to_string(static_cast<int>(AltitudeLimiter::kCeiling)),
                 UiTheme::smallSize, UiTheme::text, TextAnchor::MiddleRight, true);
    hud->groundText = UiKit::Label("Ground", holder, UiBox::At({1.0f, 0.5f}, {-22.0f, 0.0f}, {160.0f, 40.0f}),
                                   "0", UiTheme::smallSize, UiTheme::text, TextAnchor::MiddleRight, true);
    // This text takes the same place at the right end as the ceiling line, so the two must not be
    // shown together.
    hud->groundText->gameObject()->SetActive(false);
    holder->SetActive(false);
}

// Builds the backing, the track and the fill as nested nodes, then puts the slider on the
// outermost one. Hiding the slider's object therefore hides the whole bar, captions included.
Slider* HudBuilder::Bar(const std::string& name, GameObject* parent, const UiBox& box, bool vertical,
                        glm::vec4 fillColor) {
    GameObject* object = UiKit::Node(name, parent, box);
    UiKit::Image(object, UiTheme::panel, 24.0f);
    // The track leaves room for a caption at the ends of a vertical bar.
    UiBox trackBox = vertical
                         ? UiBox{{0.5f, 0.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -4.0f}, {30.0f, -100.0f}}
                         : UiBox::Fill(8.0f);
    // A horizontal bar insets the track by 8 on each side: a 620 by 64 bar has a track of 604 by
    // 48. DistanceBar finds this node by its name to mark a zone on it.
    GameObject* track = UiKit::Node("Track", object, trackBox);
    UiKit::Image(track, UiTheme::track, 12.0f);
    GameObject* fill = UiKit::Node("Fill", track, UiBox::Fill());
    UiKit::Image(fill, fillColor, 12.0f);
    auto* slider = object->AddComponent<Slider>();
    slider->direction = vertical ? SlideDirection::BottomToTop : SlideDirection::LeftToRight;
    // The fill is a child of the track, so its length is measured within the track and not within
    // the wider backing.
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->interactable = false;  // it shows a value; the player does not set it
    return slider;
}

ScrollBar* HudBuilder::Lever(const std::string& name, GameObject* parent, const UiBox& box,
                             const std::string& caption, glm::vec4 handleColor) {
    GameObject* track = UiKit::Node(name, parent, box);
    // The last argument lets the image take touches, so a press on the track counts as well as one
    // on the handle.
    UiKit::Image(track, UiTheme::panel, 30.0f, {}, true);
    // The slot the handle runs in.
    UiKit::Image(
        UiKit::Node("Slot", track, {{0.5f, 0.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {16.0f, -40.0f}}),
        UiTheme::track, 8.0f);
    GameObject* handle = UiKit::Node(
        "Handle", track, {{0.0f, 0.0f}, {1.0f, 0.25f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-14.0f, 0.0f}});
    UiImage* face = UiKit::Image(handle, handleColor, 24.0f, {}, true);
    for (int i = -1; i <= 1; ++i)  // grip lines
        UiKit::Image(
            UiKit::Node("Grip", handle, UiBox::Centered({box.size.x * 0.5f, 6.0f}, {0.0f, 16.0f * i})),
            UiTheme::grip, 3.0f);
    auto* lever = track->AddComponent<ScrollBar>();
    lever->direction = SlideDirection::BottomToTop;
    lever->handleRect = handle->GetComponent<RectTransform>();
    lever->targetGraphic = face;
    // The handle takes 0.22 of the track: about 95 units of the 430-high throttle and 66 of the
    // 300-high brake. The rest is its travel.
    lever->SetSize(0.22f);
    // With the direction set to bottom-to-top, zero rests the handle at the lower end, so a flight
    // opens with neither throttle nor brake applied.
    lever->SetValue(0.0f);
    // The caption sits over the world: a backing keeps it readable on runway lines and hills.
    UiKit::Panel("CaptionBacking", track, UiBox::At({0.5f, 1.0f}, {0.0f, 46.0f}, {200.0f, 48.0f}),
                 UiTheme::panel, 24.0f);
    // Made after its backing so that it is drawn over it. It stays a direct child of the lever
    // because Build looks it up as "ThrottleLever/Caption" and "BrakeLever/Caption".
    UiKit::Label("Caption", track, UiBox::At({0.5f, 1.0f}, {0.0f, 46.0f}, {220.0f, 40.0f}), caption,
                 UiTheme::smallSize, UiTheme::text, TextAnchor::MiddleCenter, true);
    return lever;
}

void HudBuilder::BuildControls(MainGameParts& parts, GameObject* controls) {
    GameManager& game = *parts.game;
    // The throttle spans 50 to 200 across and the brake starts at 230, so a thumb has 30 units
    // between them. The brake is also shorter, 300 against 430.
    ScrollBar* throttle =
        Lever("ThrottleLever", controls, UiBox::At({0.0f, 0.0f}, {50.0f, 50.0f}, {150.0f, 430.0f}),
              T(parts, "hud.throttle"), UiTheme::action);
    ScrollBar* brake =
        Lever("BrakeLever", controls, UiBox::At({0.0f, 0.0f}, {230.0f, 50.0f}, {110.0f, 300.0f}),
              T(parts, "hud.brake"), UiTheme::danger);
    // The game, PilotControls and the scene handle all get these same two scroll bars. A value set
    // through one of them is what the others read.
    game.speedBar = throttle;
    game.brakeButton = brake;
    auto* pilot = controls->AddComponent<PilotControls>();
    pilot->throttleLever = throttle;
    pilot->brakeLever = brake;
    parts.handle->throttleLever = throttle;
    parts.handle->brakeLever = brake;

    // The stick: an invisible touch area with the base and the knob drawn in it.
    GameObject* area =
        UiKit::Node("Joystick", controls, UiBox::At({1.0f, 0.0f}, {-60.0f, 50.0f}, {440.0f, 440.0f}));
    // This fully transparent image is what makes the 440-unit square answer a finger. The base,
    // rim and knob leave the touch flag off, so a press on them counts for the area.
    UiKit::Image(area, glm::vec4(0.0f), 0.0f, {}, true);
    UiKit::Image(UiKit::Node("Base", area, UiBox::Fill(40.0f)), UiTheme::stickBase, 0.0f, "circle");
    UiKit::Image(UiKit::Node("Rim", area, UiBox::Fill(40.0f)), UiTheme::stickRim, 0.0f, "ring");
    GameObject* knob = UiKit::Node("Knob", area, UiBox::Centered({150.0f, 150.0f}));
    UiKit::Image(knob, UiTheme::stickKnob, 0.0f, "circle");
    UiKit::Image(UiKit::Node("Dot", knob, UiBox::Fill(45.0f)), UiTheme::action, 0.0f, "circle");
    auto* stick = area->AddComponent<JoystickArea>();
    stick->knob = knob->GetComponent<RectTransform>();
    // The base is inset by 40, so its radius is 180. At a full 140 the knob's centre is still
    // inside the rim, and its edge, at 140 + 75 = 215, stays within the touch area's half width of
    // 220.
    stick->range = 140.0f;
    parts.handle->joystick = stick;
    game.UIHidefortutorial.push_back(area);  // a plane on a fixed path needs no stick

    // 1x, 2x, 3x: the planes' speed multipliers bind them.
    const char* labels[] = {"1x", "2x", "3x"};
    // The centres fall at -150, 0 and 150, which leaves 26 units between the 124-wide discs. The
    // buttons are stored in this order, so index 0 is 1x.
    for (int i = 0; i < 3; ++i) {
        GameObject* object = UiKit::Node(
            std::string("Speed") + labels[i], controls,
            UiBox::At({0.5f, 0.0f}, {-150.0f + 150.0f * static_cast<float>(i), 50.0f}, {124.0f, 124.0f}));
        // A dark disc inside the ring keeps the white label readable over a runway's white markings.
        UiKit::Image(object, UiTheme::panel, 0.0f, "circle");
        GameObject* faceObject = UiKit::Node("Face", object, UiBox::Fill());
        // The first face is a filled circle and the others are rings, so 1x looks chosen from the
        // start.
        UiImage* face = UiKit::Image(faceObject, UiTheme::action, 0.0f, i == 0 ? "circle" : "ring", true);
        auto* button = faceObject->AddComponent<Button>();
        button->targetGraphic = face;
        UiKit::Label("Label", faceObject, UiBox::Fill(), labels[i], UiTheme::buttonTextSize, UiTheme::text,
                     TextAnchor::MiddleCenter, true);
        parts.speedButtons.push_back(button);
        // The outer node is listed, not the button. Hiding the button's face alone would leave the
        // dark disc on the screen.
        game.UIHidefortutorial.push_back(object);
        parts.handle->speedButtons.push_back(button);
    }
}

void HudBuilder::BuildButtons(MainGameParts& parts, GameObject* canvas) {
    GameManager& game = *parts.game;
    // The rewind's callback runs long after the build, so it captures this Ref and not the `game`
    // reference above.
    Ref<GameManager> gameRef = parts.game;
    Button* pause =
        UiKit::IconButton("PauseButton", canvas, UiBox::At({1.0f, 1.0f}, {-30.0f, -30.0f}, {116.0f, 116.0f}),
                          "pause", UiTheme::secondary, [] {
                              // Looked up at the press, so the manager may be created after the
                              // button. With none present the press does nothing.
                              if (LevelCompleteFailManager::instance)
                                  LevelCompleteFailManager::instance->PauseGame();
                          });
    parts.handle->pauseButton = pause;
    UiKit::ClearOfBanners(pause->gameObject());

    // The top row steps by 146, a 116-wide button and a gap of 30: 30 for the pause, 176 here and
    // 322 for the camera.
    Button* rewind = UiKit::IconButton(
        "RewindButton", canvas, UiBox::At({1.0f, 1.0f}, {-176.0f, -30.0f}, {116.0f, 116.0f}), "rewind",
        UiTheme::warning, [gameRef] { gameRef->GetBackToPreviousPointTemp(); });
    // Child 1: the free rewind has been used, so the next one plays a video.
    GameObject* marker = UiKit::Node("VideoMarker", rewind->gameObject(),
                                     UiBox::At({1.0f, 0.0f}, {6.0f, -6.0f}, {64.0f, 64.0f}), false);
    UiKit::Image(marker, UiTheme::danger, 0.0f, "circle");
    UiKit::Image(UiKit::Node("Play", marker, UiBox::Fill(16.0f)), UiTheme::text, 0.0f, "play");
    // Added after the video marker, which is known by its position among the children. A child put
    // in before the marker would shift that index.
    UiKit::Label("Caption", rewind->gameObject(), UiBox::At({0.5f, 0.0f}, {0.0f, -34.0f}, {220.0f, 36.0f}),
                 T(parts, "hud.rewind"), UiTheme::smallSize, UiTheme::text, TextAnchor::MiddleCenter, true);
    UiKit::ClearOfBanners(rewind->gameObject(), pause->gameObject());
    // Hidden until the game shows it through `rewindButton`.
    rewind->gameObject()->SetActive(false);
    game.rewindButton = rewind->gameObject();
    parts.handle->rewindButton = rewind;

    // Made with an empty action: a press does nothing until a listener is added through the game's
    // `rocketLaunchButton`.
    GameObject* rocket = UiKit::IconButton("RocketLaunchButton", canvas,
                                           UiBox::At({1.0f, 0.0f}, {-540.0f, 210.0f}, {150.0f, 150.0f}),
                                           "arrow", UiTheme::danger, {})
                             ->gameObject();
    // The arrow points up, the way the missile goes.
    rocket->FindChild("Icon")->transform.localRotation = Transform::Euler({0.0f, 0.0f, 90.0f});
    rocket->SetActive(false);
    game.rocketLaunchButton = rocket;

    // With the controls, so it goes with them in cut-scenes; the flown plane's views listen to it.
    parts.cameraButton = UiKit::IconButton("CameraButton", game.controls.get(),
                                           UiBox::At({1.0f, 1.0f}, {-322.0f, -30.0f}, {116.0f, 116.0f}),
                                           "camera", UiTheme::secondary, {});
    // This button hangs under the controls and the pause button under the canvas. Both parents
    // fill the screen, so offsets from the same corner still line up in one row.
    UiKit::ClearOfBanners(parts.cameraButton->gameObject(), pause->gameObject());
}

void HudBuilder::BuildTouchLook(GameObject* controls) {
    // Under every control: a drag anywhere else on the screen looks around the plane.
    GameObject* panel = UiKit::Node("TouchLookPanel", controls, UiBox::Fill());
    // Draws nothing but takes touches. Without an image marked for touches, the panel would
    // receive no drags.
    UiKit::Image(panel, glm::vec4(0.0f), 0.0f, {}, true);
    auto* touch = panel->AddComponent<UITouchPanel>();
    // On a root object of its own, so it stays active while the controls are hidden.
    auto* feeder = SceneObjects::Empty("MobileInputFeeder", nullptr)->AddComponent<MobileInputFeeder>();
    feeder->_touchInput = touch;
}

// Makes a hidden strip of 1120 by 96, `y` units from the parent's top edge. The parent has to be
// the canvas that holds the message, because the strip goes by that node.
GameObject* HudBuilder::Banner(const std::string& name, GameObject* parent, float y, glm::vec4 color,
                               const std::string& text, Text** label) {
    GameObject* banner = UiKit::Panel(name, parent, UiBox::At({0.5f, 1.0f}, {0.0f, y}, {1120.0f, 96.0f}),
                                      color, UiTheme::radius, false);
    UiKit::ClearOfBanners(banner, TopMiddleLead(parent));
    Text* t = UiKit::Label("Text", banner, UiBox::Fill(20.0f), text, UiTheme::headingSize * 0.85f,
                           UiTheme::text, TextAnchor::MiddleCenter, true);
    // Optional: callers whose words stay the same leave it null.
    if (label) *label = t;
    return banner;
}

void HudBuilder::BuildWarnings(MainGameParts& parts, GameObject* canvas) {
    GameManager& game = *parts.game;
    // The level's opening message: its text object is what the level shows.
    GameObject* message =
        UiKit::Node("Message", canvas, UiBox::At({0.5f, 1.0f}, {0.0f, -30.0f}, {760.0f, 150.0f}), false);
    UiKit::Image(message, UiTheme::panel, UiTheme::radius);
    // Added to the panel node itself and not to a child, so showing or hiding the text's object
    // takes its backing along.
    auto* messageText = message->AddComponent<Text>();
    messageText->fontSize = UiTheme::bodySize * 0.9f;
    messageText->alignment = TextAnchor::MiddleCenter;
    messageText->bold = true;
    // Touches pass through the message, so it does not block the look panel while it is on screen.
    messageText->raycastTarget = false;
    message->AddComponent<AutoHide>()->seconds = 7.0f;
    UiKit::ClearOfBanners(message);
    game.message = messageText;

    game.colliderMissWarning =
        Banner("MissWarning", canvas, -330.0f, UiTheme::missWarningBanner, T(parts, "hud.missedCheckpoint"));
    // The missed-checkpoint strip ends at 330 + 96 = 426, so this one at 440 leaves both readable
    // at once. The ceiling popup and the two distance warnings share this place, so two of them
    // shown together would overlap.
    parts.altitudeWarning =
        Banner("AltitudeWarning", canvas, -440.0f, UiTheme::dangerBanner, T(parts, "hud.lowAltitude"));
    GameObject* ceiling =
        Banner("AltitudeLimiterPopup", canvas, -440.0f, UiTheme::dangerBanner, T(parts, "hud.altitudeLimit"));
    parts.altitudeLimiterPopup = ceiling;
    // A child of the popup, so it comes and goes with it. It hangs below the strip's lower edge,
    // clear of the warning's words.
    parts.altitudeCounter =
        UiKit::Label("Counter", ceiling, UiBox::At({0.5f, 0.0f}, {0.0f, -56.0f}, {600.0f, 60.0f}), "",
                     UiTheme::headingSize, UiTheme::warning, TextAnchor::MiddleCenter, true);

    // The water tank of a spray level; the level shows it.
    Slider* water = Bar("WaterTank", canvas, UiBox::At({0.5f, 1.0f}, {0.0f, -190.0f}, {620.0f, 64.0f}), false,
                        UiTheme::water);
    // The tank starts full, while the fuel and download bars start at zero.
    water->SetValue(1.0f);
    // The message ends at 30 + 150 = 180 and the bar starts at 190. Going by the message keeps
    // that order if the column has to move down.
    UiKit::ClearOfBanners(water->gameObject(), TopMiddleLead(canvas));
    UiKit::Label("Caption", water->gameObject(), UiBox::Fill(), T(parts, "hud.waterTank"), UiTheme::smallSize,
                 UiTheme::text, TextAnchor::MiddleCenter, true);
    water->gameObject()->SetActive(false);
    parts.waterTank = water;

    GameObject* coin =
        UiKit::Panel("CoinCollect", canvas, UiBox::At({0.5f, 0.5f}, {0.0f, 140.0f}, {360.0f, 90.0f}),
                     UiTheme::panel, UiTheme::radius, false);
    UiKit::Image(UiKit::Node("Coin", coin, UiBox::At({0.0f, 0.5f}, {20.0f, 0.0f}, {64.0f, 64.0f})),
                 glm::vec4(1.0f), 0.0f, "coin");
    UiKit::Label("Text", coin, UiBox::Fill(), T(parts, "hud.coinCollected"), UiTheme::headingSize,
                 UiTheme::gold, TextAnchor::MiddleCenter, true);
    coin->AddComponent<AutoHide>()->seconds = 1.2f;
    // Found on the map canvas, where BuildDashboard put it, so that step must run first. If there
    // is none, the notice stays hidden and unassigned.
    if (auto* hud = game.mapCanvas->GetComponent<UIManager>()) hud->coinCollect = coin;
}

// A distance bar with the span the mission wants marked on its track (capped at the bar's 2500 m).
Slider* HudBuilder::DistanceBar(MainGameParts& parts, const std::string& name, GameObject* canvas,
                                float nearEdge, float farEdge) {
    constexpr float kBarMetres = 2500.0f;
    Slider* bar = Bar(name, canvas, UiBox::At({0.5f, 1.0f}, {0.0f, -190.0f}, {620.0f, 64.0f}), false,
                      glm::vec4(0.85f, 0.88f, 0.95f, 1.0f));
    // The slider takes metres directly. The same constant scales the zone below, so the fill and
    // the mark stay on one scale; a change of range belongs in that constant.
    bar->SetMaxValue(kBarMetres);
    UiKit::ClearOfBanners(bar->gameObject(), TopMiddleLead(canvas));
    GameObject* track = bar->gameObject()->FindChild("Track");
    // The zone is placed by its anchors alone, as fractions of the track. For 600 to 1500 m they
    // are 0.24 and 0.6, about 145 to 362 units along the 604-unit track.
    GameObject* zone = UiKit::Node("Zone", track,
                                   {{nearEdge / kBarMetres, 0.0f},
                                    {farEdge / kBarMetres, 1.0f},
                                    {0.5f, 0.5f},
                                    {0.0f, 0.0f},
                                    {0.0f, 0.0f}});
    // Made after the fill, so it lies over it. The alpha of 0.45 lets the moving fill show
    // through.
    UiKit::Image(zone, glm::vec4(0.25f, 0.9f, 0.35f, 0.45f), 6.0f);
    // The fill runs from green when close to red when far, so drifting away reads at a glance.
    auto* colour = bar->gameObject()->AddComponent<SliderColorChange>();
    colour->slider = bar;
    // Relies on the node names and the image that Bar gives its track and fill.
    colour->fillAreaImage = track->FindChild("Fill")->GetComponent<UiImage>();
    UiKit::Label("Caption", bar->gameObject(), UiBox::Fill(), T(parts, "hud.distance"), UiTheme::smallSize,
                 UiTheme::text, TextAnchor::MiddleCenter, true);
    bar->gameObject()->SetActive(false);
    return bar;
}

void HudBuilder::BuildMissions(MainGameParts& parts, GameObject* canvas) {
    // The fuel bar stands where a spray level's water tank does: a level has one bar of its own.
    Slider* fuel = Bar("FuelBar", canvas, UiBox::At({0.5f, 1.0f}, {0.0f, -190.0f}, {620.0f, 64.0f}), false,
                       glm::vec4(1.0f, 0.68f, 0.15f, 1.0f));
    fuel->SetValue(0.0f);
    UiKit::ClearOfBanners(fuel->gameObject(), TopMiddleLead(canvas));
    UiKit::Label("Caption", fuel->gameObject(), UiBox::Fill(), T(parts, "hud.fuel"), UiTheme::smallSize,
                 UiTheme::text, TextAnchor::MiddleCenter, true);
    fuel->gameObject()->SetActive(false);
    parts.fuelBar = fuel;

    // These two distances just place the green mark; changing them here does not change a
    // mission's limits.
    parts.intelDistanceBar = DistanceBar(parts, "IntelDistanceBar", canvas, 600.0f, 1500.0f);
    // Stands one row below the distance bar, which ends at 190 + 64 = 254, so the distance and the
    // download can be read together.
    Slider* download = Bar("DownloadBar", canvas, UiBox::At({0.5f, 1.0f}, {0.0f, -262.0f}, {620.0f, 64.0f}),
                           false, glm::vec4(0.30f, 0.85f, 0.45f, 1.0f));
    download->SetValue(0.0f);
    UiKit::ClearOfBanners(download->gameObject(), TopMiddleLead(canvas));
    UiKit::Label("Caption", download->gameObject(), UiBox::Fill(), T(parts, "hud.download"),
                 UiTheme::smallSize, UiTheme::text, TextAnchor::MiddleCenter, true);
    download->gameObject()->SetActive(false);
    parts.downloadBar = download;
    const glm::vec4 warning{0.88f, 0.16f, 0.14f, 0.92f};
    parts.tooCloseWarning = Banner("TooCloseWarning", canvas, -440.0f, warning, T(parts, "hud.tooClose"));
    // The counter belongs to its own warning, so hiding the banner hides the count too.
    parts.intelCounter = UiKit::Label("Counter", parts.tooCloseWarning,
                                      UiBox::At({0.5f, 0.0f}, {0.0f, -56.0f}, {600.0f, 60.0f}), "",
                                      UiTheme::headingSize, UiTheme::warning, TextAnchor::MiddleCenter, true);

    // A near edge of 0 starts the mark at the left end: here closeness has no lower limit, and the
    // zone covers the first 0.6 of the track.
    parts.celebrityDistanceBar = DistanceBar(parts, "CelebrityDistanceBar", canvas, 0.0f, 1500.0f);
    parts.outOfRangeWarning =
        Banner("OutOfRangeWarning", canvas, -440.0f, warning, T(parts, "hud.outOfRange"));
    parts.celebrityCounter = UiKit::Label(
        "Counter", parts.outOfRangeWarning, UiBox::At({0.5f, 0.0f}, {0.0f, -56.0f}, {600.0f, 60.0f}), "",
        UiTheme::headingSize, UiTheme::warning, TextAnchor::MiddleCenter, true);
}

void HudBuilder::BuildMinimap(MainGameParts& parts, GameObject* mapCanvas) {
    GameObject* object =
        UiKit::Node("Minimap", mapCanvas, UiBox::At({1.0f, 1.0f}, {-30.0f, -170.0f}, {250.0f, 250.0f}));
    // Goes by the pause button, so BuildButtons must have run. The button ends at 30 + 116 = 146,
    // and the map starts 24 units lower, at 170.
    UiKit::ClearOfBanners(object, parts.handle->pauseButton->gameObject());
    auto* map = object->AddComponent<Minimap>();
    map->range = 1600.0f;
    // The view draws what the Minimap on the same node holds. The game is given just the Minimap
    // and needs no knowledge of the drawing.
    auto* view = object->AddComponent<MinimapView>();
    view->map = map;
    view->raycastTarget = false;
    parts.game->miniMap = map;
}

void HudBuilder::BuildOverlays(MainGameParts& parts) {
    // The photo frame of a capture: corner brackets, a flash, and the word.
    Canvas* overlay = UiKit::MakeCanvas("OverlayCanvas", CanvasOrder::kOverlay);
    GameObject* frame = UiKit::Node("CaptureScreen", overlay->gameObject(), UiBox::Fill(), false);
    const glm::vec4 white{1.0f, 1.0f, 1.0f, 0.95f};
    // Visits the four corners. At (1, 1) `inward` is (-1, -1), so both bars start 120 units in
    // from the top right. One is 180 wide and the other 180 high, and from that shared corner they
    // form an angle that opens towards the middle.
    for (float sx : {0.0f, 1.0f}) {
        for (float sy : {0.0f, 1.0f}) {
            glm::vec2 corner{sx, sy};
            glm::vec2 inward{sx == 0.0f ? 1.0f : -1.0f, sy == 0.0f ? 1.0f : -1.0f};
            glm::vec2 at = inward * 120.0f;
            UiKit::Image(UiKit::Node("Bracket", frame, UiBox::At(corner, at, {180.0f, 14.0f})), white);
            UiKit::Image(UiKit::Node("Bracket", frame, UiBox::At(corner, at, {14.0f, 180.0f})), white);
        }
    }
    UiKit::Image(UiKit::Node("Cross", frame, UiBox::Centered({90.0f, 6.0f})), white);
    UiKit::Image(UiKit::Node("Cross", frame, UiBox::Centered({6.0f, 90.0f})), white);
    GameObject* tag = UiKit::Panel("Tag", frame, UiBox::At({0.5f, 0.0f}, {0.0f, 150.0f}, {560.0f, 100.0f}),
                                   UiTheme::panel, UiTheme::radius);
    UiKit::Image(UiKit::Node("Icon", tag, UiBox::At({0.0f, 0.5f}, {24.0f, 0.0f}, {70.0f, 70.0f})), white,
                 0.0f, "camera");
    UiKit::Label("Text", tag, UiBox::Fill(), parts.data.texts.Get("hud.photoTaken"), UiTheme::headingSize,
                 UiTheme::text, TextAnchor::MiddleCenter, true);
    // Made last in the frame so that the white covers the brackets and the tag as well. The image
    // itself is fully transparent, and the tween supplies the brightness.
    GameObject* flash = UiKit::Node("Flash", frame, UiBox::Fill());
    UiKit::Image(flash, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    auto* fade = flash->AddComponent<Tween>();
    fade->kind = TweenKind::Alpha;
    fade->startFromCurrent = false;
    fade->from = glm::vec4(0.85f);
    fade->to = glm::vec4(0.0f);
    fade->duration = 0.6f;
    // The flash is a child of the frame, so each time the frame is shown it runs again, from 0.85
    // down to nothing in 0.6 seconds.
    fade->restartOnEnable = true;
    parts.captureScreen = frame;

    // The fade cover, on top of everything but the panels.
    Canvas* faderCanvas = UiKit::MakeCanvas("FaderCanvas", CanvasOrder::kFader);
    GameObject* fader = UiKit::Node("Fader", faderCanvas->gameObject(), UiBox::Fill(), false);
    UiKit::Image(fader, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    // Showing the node darkens the screen to full black in 0.4 seconds. Nothing here fades it out
    // again, so hiding the node clears the cover at once.
    FadeInOnShow(fader, 0.4f, 1.0f);
    parts.game->mainFader = fader;
}
