#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Button;
class GameObject;
class MenuManager;

// A handle on the built hangar menu for whatever drives it from outside (the campaign run, tests,
// tools): the controller and the buttons a player presses, so a driver taps the same buttons a player
// would. The level buttons are the menu's own (`MenuManager::levels`), the plane buttons its
// `planesButton` entries.
class GarageScene : public Component {
public:
    Ref<MenuManager> menu;

    // The main menu.
    Ref<Button> playButton;
    Ref<Button> settingsButton;
    Ref<Button> dailyRewardButton;
    Ref<Button> acheivementButton;
    Ref<Button> rateUsButton;
    Ref<Button> storeButton;
    Ref<Button> moreGamesButton;
    Ref<Button> privacyButton;
    Ref<Button> quitButton;

    // Level selection.
    Ref<Button> levelsForwardButton;
    Ref<Button> levelsBackwardButton;
    Ref<Button> levelBackButton;
    Ref<Button> levelStartButton;  // on to the plane panel, once a level is picked

    // Plane selection.
    std::vector<Ref<Button>> planeButtons;  // by plane index
    Ref<Button> planesForwardButton;
    Ref<Button> planesBackwardButton;
    Ref<Button> planeBackButton;
    Ref<Button> startGameButton;
    Ref<Button> buyButton;
    Ref<Button> trialButton;
    Ref<Button> enoughCoinsCloseButton;
    Ref<Button> buyConfirmYesButton;  // the question asked before coins are spent
    Ref<Button> buyConfirmNoButton;

    // The outside-link confirmation.
    Ref<Button> linkYesButton;
    Ref<Button> linkNoButton;

    // The handle of the loaded hangar menu, or null when none is loaded.
    static GarageScene* Find();
};
