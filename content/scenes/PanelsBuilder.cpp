/*
 * Builds the panels shown over a flight (level complete, level failed, paused and the plane alert)
 * and, on a canvas of their own, the full-screen covers. Build first creates the level-end
 * controller, because the panel builders read it from MainGameParts to bind their buttons and to
 * hand over their panels. Most pieces go to two places: the controller, which runs them, and the
 * scene handle, which gives access to them from outside. GameManager must already be in the parts,
 * since the fail panel and the covers use it. The loading cover is left in the parts for the
 * mission builder, which therefore has to run later.
 */
#include "content/scenes/PanelsBuilder.h"

#include "content/scenes/CanvasOrder.h"
#include "content/scenes/MainGameParts.h"
#include "content/scenes/MainGameScene.h"
#include "content/scenes/SceneObjects.h"
#include "content/scenes/UiKit.h"
#include "content/scenes/UiTheme.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiShine.h"
#include "game/controls/BackKeyButton.h"
#include "game/flight/GameManager.h"
#include "game/flight/LevelCompleteFailManager.h"
#include "game/flight/LevelFailDetails.h"
#include "game/flight/SpawnItemsManager.h"
#include "game/presentation/MrecClearance.h"
#include "game/presentation/PerLevelText.h"

namespace {

// Passes on the table's own string without a copy, so the reference is good only as long as the
// text table is.
const std::string& T(const MainGameParts& parts, const char* id) {
    return parts.data.texts.Get(id);
}

// A button's action on the level-end controller (a scene binding: the controller and the buttons go
// with the same scene).
std::function<void()> On(LevelCompleteFailManager* manager, void (LevelCompleteFailManager::*action)()) {
    // The lambda outlives this call, so it holds the controller as a Ref and the action by value;
    // the controller is looked up at the moment of the press. Taking a pointer to a member lets
    // one helper serve every button that calls the controller.
    Ref<LevelCompleteFailManager> ref = manager;
    return [ref, action] { (ref.Required()->*action)(); };
}

// A coin amount: the coin and the number beside it.
Text* CoinLine(GameObject* card, float y, const std::string& caption, float size, glm::vec4 color) {
    // The row is placed from the card's top edge, so a negative y goes down: -340 is 340 below the
    // top.
    GameObject* row = UiKit::Node("Row", card, UiBox::At({0.5f, 1.0f}, {0.0f, y}, {760.0f, 90.0f}));
    UiKit::Label("Caption", row, UiBox::At({0.0f, 0.5f}, {0.0f, 0.0f}, {300.0f, 80.0f}), caption,
                 UiTheme::headingSize * 0.8f, UiTheme::textDim, TextAnchor::MiddleLeft, true);
    UiKit::Image(UiKit::Node("Coin", row, UiBox::At({0.5f, 0.5f}, {60.0f, 0.0f}, {72.0f, 72.0f})),
                 glm::vec4(1.0f), 0.0f, "coin");
    // Only the number is returned, for its owner to fill in; it reads "0" until then. It is
    // aligned to the right, so a longer amount grows towards the coin and not off the card.
    return UiKit::Label("Amount", row, UiBox::At({1.0f, 0.5f}, {0.0f, 0.0f}, {300.0f, 90.0f}), "0", size,
                        color, TextAnchor::MiddleRight, true);
}

}  // namespace

void PanelsBuilder::Build(MainGameParts& parts) {
    Canvas* canvas = UiKit::MakeCanvas("PanelsCanvas", CanvasOrder::kPanels);
    auto* manager = canvas->gameObject()->AddComponent<LevelCompleteFailManager>();
    // Set before the panel builders are called, since each of them starts by reading it.
    parts.levelEnd = manager;
    parts.handle->levelEnd = manager;
    // One reward per level in the levels' own order, so a level's index is also the index of its
    // reward.
    for (const LevelData& level : parts.data.levels)
        manager->levelCompleteRewards.push_back(level.reward);
    BuildComplete(parts, canvas->gameObject());
    BuildFail(parts, canvas->gameObject());
    BuildPause(parts, canvas->gameObject());
    BuildAlert(parts, canvas->gameObject());
    BuildCovers(parts);
}

// Makes the frame the panels share and gives back two objects: the card, which the caller fills,
// and through `panel` the backdrop, which is the thing to show or hide as a whole. `panel` is
// written without a check and must not be null.
GameObject* PanelsBuilder::Card(const std::string& name, GameObject* canvas, const std::string& title,
                                float ribbonHue, GameObject** panel, float height) {
    GameObject* backdrop = UiKit::ModalBackdrop(name, canvas);
    GameObject* card = UiKit::Node("Card", backdrop, UiBox::Centered({1040.0f, height}, {0.0f, -20.0f}));
    // A thin bright edge around the face: drawn first, a little larger.
    UiKit::Image(UiKit::Node("Edge", card, UiBox::Fill(-4.0f)), UiTheme::panelEdge, 44.0f);
    UiKit::Image(UiKit::Node("Face", card, UiBox::Fill()), UiTheme::panelSolid, 40.0f);
    // The hue is a choice among three theme colours, not a colour value: 1.0 from the complete
    // panel gives gold, 0.25 from pause and alert gives the secondary colour, and 0.0 from the
    // fail panel gives the danger colour.
    glm::vec4 ribbonColor = ribbonHue > 0.5f   ? UiTheme::gold
                            : ribbonHue > 0.0f ? UiTheme::secondary
                                               : UiTheme::danger;
    GameObject* ribbon = UiKit::Panel(
        "Ribbon", card, UiBox::At({0.5f, 1.0f}, {0.0f, 46.0f}, {760.0f, 120.0f}), ribbonColor, 34.0f);
    UiKit::ClearOfBanners(ribbon, nullptr, 10.0f);  // the title stands proud of the card, up by the banners
    // Gold is bright, so its title is a dark brown; the other ribbons take the theme's text
    // colour.
    Text* heading = UiKit::Label("Title", ribbon, UiBox::Fill(), title, 60.0f,
                                 ribbonHue > 0.5f ? glm::vec4(0.25f, 0.14f, 0.02f, 1.0f) : UiTheme::text,
                                 TextAnchor::MiddleCenter, true);
    heading->wrap = false;
    *panel = backdrop;
    return card;
}

// The panels are built once and serve every level, so the line is made empty and PerLevelText is
// given a finished string for each level, in level order. The `mission` flag picks the mission's
// text or the level's number and name, along with the size and colour.
GameObject* PanelsBuilder::LevelLine(MainGameParts& parts, GameObject* card, float y, bool mission) {
    Text* line = UiKit::Label(mission ? "Mission" : "LevelName", card,
                              UiBox::At({0.5f, 1.0f}, {0.0f, y}, {900.0f, mission ? 100.0f : 60.0f}), "",
                              mission ? UiTheme::bodySize : UiTheme::headingSize * 0.8f,
                              mission ? UiTheme::text : UiTheme::textDim, TextAnchor::MiddleCenter, !mission);
    auto* perLevel = line->gameObject()->AddComponent<PerLevelText>();
    for (size_t i = 0; i < parts.data.levels.size(); ++i) {
        const LevelData& level = parts.data.levels[i];
        // Players count levels from one, so index 0 is written as 1. A level without an entry here
        // would put the later ones out of step.
        perLevel->texts.push_back(
            mission ? T(parts, "panel.mission") + ": " + parts.data.texts.Get(level.missionText)
                    : T(parts, "panel.level") + " " + std::to_string(i + 1) + "  " + level.name);
    }
    return line->gameObject();
}

void PanelsBuilder::BuildComplete(MainGameParts& parts, GameObject* canvas) {
    LevelCompleteFailManager* manager = parts.levelEnd;
    GameObject* panel = nullptr;
    GameObject* card =
        Card("LevelCompletePanel", canvas, T(parts, "panel.levelComplete"), 1.0f, &panel, 800.0f);
    // The controller and the handle both get the backdrop, not the card, so hiding the panel takes
    // the dimming behind it away too.
    manager->levelCompletePanel = panel;
    parts.handle->levelCompletePanel = panel;
    LevelLine(parts, card, -110.0f, false);

    // Three stars pop in one after the other, each with its chime.
    for (int i = 0; i < 3; ++i) {
        // The stars stand at -180, 0 and 180; the middle one is larger and 15 units higher, which
        // makes a small arch.
        float x = -180.0f + 180.0f * static_cast<float>(i);
        GameObject* star = UiKit::Node(
            "Star", card,
            UiBox::At({0.5f, 1.0f}, {x, i == 1 ? -165.0f : -180.0f}, glm::vec2(i == 1 ? 160.0f : 130.0f)));
        UiKit::Image(star, UiTheme::gold, 0.0f, "star");
        auto* pop = star->AddComponent<Tween>();
        pop->kind = TweenKind::Scale;
        pop->startFromCurrent = false;
        // Close to zero but not zero, because a scale of zero cannot be inverted.
        pop->from = glm::vec4(0.01f, 0.01f, 1.0f, 0.0f);
        pop->to = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
        pop->duration = 0.45f;
        // The delays are 0.35, 0.65 and 0.95 seconds. Each pop lasts 0.45, so a star starts a
        // little before the one to its left has finished, and the last is done 1.4 seconds after
        // the panel appears.
        pop->delay = 0.35f + 0.3f * static_cast<float>(i);
        pop->ease = Ease::OutBack;
        // The same panel can be shown more than once, and the stars have to pop again each time.
        pop->restartOnEnable = true;
        // Keeps the stars moving even while game time is slowed or stopped.
        pop->useUnscaledTime = true;
        Ref<LevelCompleteFailManager> ref = manager;
        // The controller may be gone by the time a delayed tween ends, so it is tested here before
        // its sound is asked for.
        pop->onComplete = [ref] {
            if (ref) ref->StarSound();
        };
        // Small from the outset, so that a star does not stand at full size before its tween takes
        // hold.
        star->transform.localScale = glm::vec3(0.01f, 0.01f, 1.0f);
    }

    manager->levelCompleteCurrentRewardText =
        CoinLine(card, -340.0f, T(parts, "panel.reward"), 68.0f, UiTheme::gold);
    manager->levelCompleteTotalRewardText =
        CoinLine(card, -425.0f, T(parts, "panel.total"), 52.0f, UiTheme::text);

    Button* doubled =
        UiKit::TextButton("RewardButton", card, UiBox::At({0.5f, 1.0f}, {0.0f, -535.0f}, {460.0f, 96.0f}),
                          T(parts, "panel.doubleReward"), UiTheme::good,
                          On(manager, &LevelCompleteFailManager::DoubleRewardForLevelComplete), 34.0f);
    UiKit::AddIcon(doubled, "play", 56.0f);
    doubled->gameObject()->AddComponent<UiShine>();
    // The controller gets the object, to show or hide the offer, and the handle gets the button
    // itself.
    manager->rewardButton = doubled->gameObject();
    parts.handle->doubleRewardButton = doubled;

    const float row = 30.0f;
    parts.handle->completeHomeButton =
        UiKit::IconButton("Home", card, UiBox::At({0.5f, 0.0f}, {-330.0f, row}, {130.0f, 130.0f}), "home",
                          UiTheme::secondary, On(manager, &LevelCompleteFailManager::Home));
    // With the same size and row as Home and centres 160 apart, two 130-wide buttons leave a gap
    // of 30.
    parts.handle->completeReplayButton =
        UiKit::IconButton("Replay", card, UiBox::At({0.5f, 0.0f}, {-170.0f, row}, {130.0f, 130.0f}), "rewind",
                          UiTheme::secondary, On(manager, &LevelCompleteFailManager::ReplayLevel));
    parts.handle->nextLevelButton = UiKit::TextButton(
        "Next", card, UiBox::At({0.5f, 0.0f}, {170.0f, row}, {400.0f, 130.0f}), T(parts, "panel.next"),
        UiTheme::action, On(manager, &LevelCompleteFailManager::NextLevel), 56.0f);
    parts.handle->nextLevelButton->gameObject()->AddComponent<UiShine>()->interval = 3.0f;
}

void PanelsBuilder::BuildFail(MainGameParts& parts, GameObject* canvas) {
    LevelCompleteFailManager* manager = parts.levelEnd;
    GameObject* panel = nullptr;
    GameObject* card = Card("LevelFailPanel", canvas, T(parts, "panel.levelFailed"), 0.0f, &panel, 700.0f);
    manager->levelFailPanel = panel;
    parts.handle->levelFailPanel = panel;
    // This sits on the canvas and not on the fail panel, which comes and goes; it is told which
    // panel to look at through failPanel.
    auto* details = canvas->AddComponent<LevelFailDetails>();
    details->failPanel = panel;
    details->worldCamera = parts.game->realMainCam;
    // Gives each cause of failure its words. A new FailCause needs a line here, or there is no
    // text for it.
    details->reasons = {{FailCause::Crashed, T(parts, "fail.crashed")},
                        {FailCause::TooHigh, T(parts, "fail.tooHigh")},
                        {FailCause::TooClose, T(parts, "fail.tooClose")},
                        {FailCause::TooFar, T(parts, "fail.tooFar")}};
    details->reasonText =
        UiKit::Label("Reason", card, UiBox::At({0.5f, 1.0f}, {0.0f, -115.0f}, {900.0f, 90.0f}), "", 72.0f,
                     UiTheme::danger, TextAnchor::MiddleCenter, true);
    LevelLine(parts, card, -205.0f, false);
    LevelLine(parts, card, -290.0f, true);
    manager->levelFailTotalRewardText =
        CoinLine(card, -410.0f, T(parts, "panel.earned"), 56.0f, UiTheme::gold);
    // The same text object serves the controller and the details, so either can write to it; this
    // line has to follow the one that creates it.
    details->earnedText = manager->levelFailTotalRewardText;
    parts.handle->failHomeButton =
        UiKit::IconButton("Home", card, UiBox::At({0.5f, 0.0f}, {-330.0f, 70.0f}, {130.0f, 130.0f}), "home",
                          UiTheme::secondary, On(manager, &LevelCompleteFailManager::Home));
    parts.handle->failHomeButton->gameObject()->AddComponent<BackKeyButton>();  // back goes home
    parts.handle->failReplayButton = UiKit::TextButton(
        "Replay", card, UiBox::At({0.5f, 0.0f}, {-20.0f, 70.0f}, {400.0f, 130.0f}), T(parts, "panel.replay"),
        UiTheme::action, On(manager, &LevelCompleteFailManager::ReplayLevel), 56.0f);
    // Back to the last checkpoint passed, shown only where the level offers it when it fails.
    Ref<GameManager> game = parts.game;
    // The rewind goes to GameManager and not to the level-end controller, which is why it does not
    // use On. The Ref is copied into the lambda because the local is gone when the button is
    // pressed.
    Button* rewind = UiKit::TextButton(
        "Rewind", card, UiBox::At({0.5f, 0.0f}, {340.0f, 70.0f}, {260.0f, 130.0f}), T(parts, "hud.rewind"),
        UiTheme::warning, [game] { game->RewindFromFail(); }, 44.0f);
    // Shown once the free rewind has been used: this one plays a video.
    GameObject* video = UiKit::Node("VideoMarker", rewind->gameObject(),
                                    UiBox::At({1.0f, 1.0f}, {6.0f, 6.0f}, {56.0f, 56.0f}), false);
    // No pointer to the marker is kept here, so code that shows it has to find it under the
    // button; its name and parent should stay as they are.
    UiKit::Image(video, UiTheme::danger, 0.0f, "circle");
    UiKit::Image(UiKit::Node("Play", video, UiBox::Fill(14.0f)), UiTheme::text, 0.0f, "play");
    // Hidden until a failed level offers the rewind; the controller is given the object so that it
    // can be shown then.
    rewind->gameObject()->SetActive(false);
    manager->failRewindButton = rewind->gameObject();
}

void PanelsBuilder::BuildPause(MainGameParts& parts, GameObject* canvas) {
    LevelCompleteFailManager* manager = parts.levelEnd;
    GameObject* panel = nullptr;
    GameObject* card = Card("PausePanel", canvas, T(parts, "panel.paused"), 0.25f, &panel, 700.0f);
    manager->pausePanel = panel;
    // It goes on the card and not on the backdrop, which has to keep covering the whole screen.
    card->AddComponent<MrecClearance>();  // the medium rectangle shows beside the pause panel
    parts.handle->pausePanel = panel;
    LevelLine(parts, card, -110.0f, false);
    LevelLine(parts, card, -210.0f, true);
    parts.handle->resumeButton = UiKit::TextButton(
        "Resume", card, UiBox::At({0.5f, 1.0f}, {0.0f, -360.0f}, {520.0f, 130.0f}), T(parts, "panel.resume"),
        UiTheme::action, On(manager, &LevelCompleteFailManager::ResumeGame), 56.0f);
    // Home and replay call the same controller methods as on the complete and fail panels, so a
    // change to those methods reaches all three.
    parts.handle->pauseHomeButton =
        UiKit::IconButton("Home", card, UiBox::At({0.5f, 0.0f}, {-300.0f, 60.0f}, {120.0f, 120.0f}), "home",
                          UiTheme::secondary, On(manager, &LevelCompleteFailManager::Home));
    parts.handle->pauseReplayButton =
        UiKit::IconButton("Replay", card, UiBox::At({0.5f, 0.0f}, {-150.0f, 60.0f}, {120.0f, 120.0f}),
                          "rewind", UiTheme::secondary, On(manager, &LevelCompleteFailManager::ReplayLevel));
    parts.handle->moreGamesButton =
        UiKit::TextButton("MoreGames", card, UiBox::At({0.5f, 0.0f}, {190.0f, 60.0f}, {400.0f, 110.0f}),
                          T(parts, "panel.moreGames"), UiTheme::secondary,
                          On(manager, &LevelCompleteFailManager::MoreGames), 38.0f);
}

void PanelsBuilder::BuildAlert(MainGameParts& parts, GameObject* canvas) {
    LevelCompleteFailManager* manager = parts.levelEnd;
    GameObject* panel = nullptr;
    GameObject* card = Card("AlertPanel", canvas, T(parts, "panel.alertTitle"), 0.25f, &panel, 620.0f);
    manager->alertPanel = panel;
    parts.handle->alertPanel = panel;
    UiKit::Image(UiKit::Node("Padlock", card, UiBox::At({0.5f, 1.0f}, {0.0f, -120.0f}, {110.0f, 110.0f})),
                 UiTheme::gold, 0.0f, "padlock");
    Text* message = UiKit::Label("Message", card, UiBox::At({0.5f, 1.0f}, {0.0f, -250.0f}, {880.0f, 150.0f}),
                                 T(parts, "panel.alertMessage"), UiTheme::bodySize, UiTheme::text);
    // The message is a full sentence in a box 880 wide and has to break into lines, unlike the
    // panel's title, which is held to one.
    message->wrap = true;
    // The try button's action is added by the plane check, for the plane it found.
    Button* tryPlane =
        UiKit::TextButton("TryPlane", card, UiBox::At({0.5f, 0.0f}, {150.0f, 70.0f}, {580.0f, 130.0f}),
                          T(parts, "panel.tryPlane"), UiTheme::good, {}, 40.0f);
    UiKit::AddIcon(tryPlane, "play", 64.0f);
    manager->alertPanelRewardButton = tryPlane->gameObject();
    // The handle keeps the Button and not just its object, because an action can only be added to
    // the button; until that happens a press does nothing.
    parts.handle->alertTryButton = tryPlane;
    // This does not call the plain Home used by the other panels: the player is sent home in order
    // to unlock a plane.
    parts.handle->alertHomeButton =
        UiKit::IconButton("Home", card, UiBox::At({0.5f, 0.0f}, {-260.0f, 70.0f}, {130.0f, 130.0f}), "home",
                          UiTheme::secondary, On(manager, &LevelCompleteFailManager::GotoHomeToUnlockPlane));
}

void PanelsBuilder::BuildCovers(MainGameParts& parts) {
    // A canvas with its own order lets a cover lie over a panel that is still open.
    Canvas* covers = UiKit::MakeCanvas("CoversCanvas", CanvasOrder::kCovers);
    GameObject* canvas = covers->gameObject();
    const std::string& loading = T(parts, "panel.loading");
    // The controller and GameManager each own one cover for their own waits, so both must be in
    // the parts by now. At an opacity of 0.8 the scene still shows dimly through these two.
    parts.levelEnd->PauseForAdGO = UiKit::Cover("PauseForAd", canvas, T(parts, "panel.paused"), loading,
                                                glm::vec4(0.02f, 0.04f, 0.09f, 0.8f));
    parts.game->LoadingPanel = UiKit::Cover("LoadingPanel", canvas, T(parts, "panel.levelFailed"), loading,
                                            glm::vec4(0.02f, 0.04f, 0.09f, 0.8f));

    // The loader of world items; the next-level button shows its cover while the next level loads.
    GameObject* loader = SceneObjects::Empty("SpawnItemsManager", nullptr);
    auto* items = loader->AddComponent<SpawnItemsManager>();
    // Fully opaque, unlike the other two covers, so nothing of the world is seen while its items
    // are being put in place.
    items->loadingPanel = UiKit::Cover("LoadingCover", canvas, T(parts, "panel.loadingTitle"), loading,
                                       glm::vec4(0.03f, 0.06f, 0.13f, 1.0f));
    // The mission builder gives this same cover to each level's own item spawner; without this
    // line those spawners would have none to show.
    parts.loadingCover = items->loadingPanel.get();
    // These are template names, as in the spawners of single levels, and have to match the
    // registered names exactly.
    items->spawnitems = "WorldItems";
    items->spawnitems2 = "WorldItems2";
}
