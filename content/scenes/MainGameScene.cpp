/*
 * Gives other code a way into the built game scene: Find locates its handle, and DeclareSceneRefs
 * lists the handle's references by name for whoever collects them.
 */
#include "content/scenes/MainGameScene.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneRefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollBar.h"
#include "game/controls/JoystickArea.h"
#include "game/flight/GameManager.h"
#include "game/flight/LevelCompleteFailManager.h"

// Returns null when no runtime is current, so callers must test the result. HasCurrent is asked
// first because Current is only meaningful once there is one.
MainGameScene* MainGameScene::Find() {
    return Runtime::HasCurrent() ? Runtime::Current().FindObjectOfType<MainGameScene>(true) : nullptr;
}

// Each reference is listed under the name of its own field, so renaming a field means changing its
// string too.
void MainGameScene::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("game", game);
    refs.Add("levelEnd", levelEnd);
    refs.Add("throttleLever", throttleLever);
    refs.Add("brakeLever", brakeLever);
    refs.Add("joystick", joystick);
    refs.Add("speedButtons", speedButtons);
    refs.Add("pauseButton", pauseButton);
    refs.Add("rewindButton", rewindButton);
    refs.Add("levelCompletePanel", levelCompletePanel);
    refs.Add("levelFailPanel", levelFailPanel);
    refs.Add("pausePanel", pausePanel);
    refs.Add("alertPanel", alertPanel);
    refs.Add("nextLevelButton", nextLevelButton);
    refs.Add("doubleRewardButton", doubleRewardButton);
    refs.Add("completeReplayButton", completeReplayButton);
    refs.Add("completeHomeButton", completeHomeButton);
    refs.Add("failReplayButton", failReplayButton);
    refs.Add("failHomeButton", failHomeButton);
    refs.Add("resumeButton", resumeButton);
    refs.Add("pauseReplayButton", pauseReplayButton);
    refs.Add("pauseHomeButton", pauseHomeButton);
    refs.Add("moreGamesButton", moreGamesButton);
    refs.Add("alertTryButton", alertTryButton);
    refs.Add("alertHomeButton", alertHomeButton);
}
