#pragma once

class AdsManager;

// The components that pay for watched videos, registered with the ads manager by the builders of the
// scenes that place them, so the ads manager knows no flight or menu class. Each payer looks its
// component up in the loaded scenes when it pays: the live one is paid, and a kind whose scene is gone
// pays nothing.
class RewardPayers {
public:
    // "Store": the settings' store, placed with every scene's services.
    static void RegisterStore(AdsManager& ads);
    // "Garage": a plane tried in the hangar.
    static void RegisterGarage(AdsManager& ads);
    // "2xReward", "LevelCompleteTrial" and "MainGame": the level end's doubled reward and plane trial, and
    // the rewind to the last checkpoint.
    static void RegisterMainGame(AdsManager& ads);
};
