#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "content/scenes/UiBox.h"

class GameObject;
class MenuManager;
class Text;
class UiImage;

// The hangar menu's own interface pieces, in the game's style: modal cards, coin counters and the
// bindings of its buttons to the menu controller.
namespace GarageKit {

// A button's action on the menu controller (a scene binding: the controller and its buttons go with the
// same scene).
std::function<void()> On(MenuManager* menu, void (MenuManager::*action)());

// A modal card: the dimmed backdrop (`*panel`, what the menu shows and hides, hidden at first) with a
// card of that size and a title ribbon; returns the card.
GameObject* Card(const std::string& name, GameObject* parent, const std::string& title, glm::vec2 size,
                 glm::vec4 ribbonColor, GameObject** panel);

// A coin counter: a dark pill with the coin and the balance, which the menu keeps up to date.
Text* CoinCounter(MenuManager* menu, GameObject* parent, const UiBox& box);

// A stat bar: caption, track and the fill image the menu sets (0..1); returns the fill.
UiImage* StatBar(GameObject* parent, const std::string& caption, float y, glm::vec4 color,
                 float width = 560.0f);

}  // namespace GarageKit
