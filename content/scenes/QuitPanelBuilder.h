#pragma once
#include <functional>

struct GameData;
class GameObject;

// Fills the menu's quit panel: the question, YES (leave the game) and NO (back to the hangar).
class QuitPanelBuilder {
public:
    static void Build(GameObject* panel, const GameData& data, std::function<void()> quit,
                      std::function<void()> stay);
};
