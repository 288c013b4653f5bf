#pragma once

struct GameData;
class GameObject;
class Rating;

// Fills the menu's rate-us panel: five stars to tap, the rate button, the close button that passes
// through an interstitial and a corner button that closes at once.
class RatingPanelBuilder {
public:
    static Rating* Build(GameObject* panel, const GameData& data);
};
