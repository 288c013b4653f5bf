#pragma once
#include <functional>

struct GameData;
class Acheivement;
class GameObject;

// Fills the menu's achievements panel with the ten achievements (title, goal, reward, claim button
// and claimed mark) and the list that keeps them; what each pays comes from the economy data.
// `achievementsButton` is the menu's button that opens the panel: it gets the shine the list switches on
// while the last achievement is reached.
class AchievementsPanelBuilder {
public:
    static Acheivement* Build(GameObject* panel, GameObject* achievementsButton, const GameData& data,
                              std::function<void()> close);
};
