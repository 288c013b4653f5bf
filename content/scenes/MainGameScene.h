#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Button;
class GameManager;
class GameObject;
class JoystickArea;
class LevelCompleteFailManager;
class SceneRefs;
class ScrollBar;

// A handle on the built game scene for whatever drives it from outside (the autopilot, tests, tools):
// the controllers, the player's controls and the buttons of every panel, so a driver can play the
// way a player does, through the controls. The gameplay end buttons are reached through the checkpoint
// that runs a gameplay (its `gameplayEndButton`).
class MainGameScene : public Component {
public:
    void DeclareSceneRefs(SceneRefs& refs) const override;
    Ref<GameManager> game;
    Ref<LevelCompleteFailManager> levelEnd;

    // Flying.
    Ref<ScrollBar> throttleLever;
    Ref<ScrollBar> brakeLever;
    Ref<JoystickArea> joystick;
    std::vector<Ref<Button>> speedButtons;  // 1x, 2x, 3x
    Ref<Button> pauseButton;
    Ref<Button> rewindButton;

    // The panels and their buttons.
    Ref<GameObject> levelCompletePanel;
    Ref<GameObject> levelFailPanel;
    Ref<GameObject> pausePanel;
    Ref<GameObject> alertPanel;
    Ref<Button> nextLevelButton;
    Ref<Button> doubleRewardButton;
    Ref<Button> completeReplayButton;
    Ref<Button> completeHomeButton;
    Ref<Button> failReplayButton;
    Ref<Button> failHomeButton;
    Ref<Button> resumeButton;
    Ref<Button> pauseReplayButton;
    Ref<Button> pauseHomeButton;
    Ref<Button> moreGamesButton;
    Ref<Button> alertTryButton;
    Ref<Button> alertHomeButton;

    // The handle of the loaded game scene, or null when none is loaded.
    static MainGameScene* Find();
};
