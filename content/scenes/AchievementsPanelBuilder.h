#pragma once
#include <functional>

struct GameData;
class Acheivement;
class GameObject;

// Fills the menu's achievements panel with the ten achievements (title, goal, reward, claim button
// and claimed mark) and the list that keeps them. `achievementsButton` is the menu's button that opens
// the panel: it gets the shine the list switches on while the last achievement is reached.
class AchievementsPanelBuilder {
public:
    // Coins each achievement pays, in list order.
    static constexpr int kRewards[10] = {1000, 5000, 3000, 10000, 6000, 8000, 2000, 3500, 5000, 7000};

    static Acheivement* Build(GameObject* panel, GameObject* achievementsButton, const GameData& data,
                              std::function<void()> close);
};
