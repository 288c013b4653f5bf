#pragma once
#include "content/data/GameData.h"

class GameObject;
class GarageScene;
class MenuManager;

// What the parts of the hangar menu's builder hand each other: the data, the menu controller, the
// scene handle, the interface canvas and the stand the planes are shown on.
struct GarageParts {
    explicit GarageParts(const GameData& gameData) : data(gameData) {}

    const GameData& data;
    GarageScene* handle = nullptr;
    MenuManager* menu = nullptr;
    GameObject* canvas = nullptr;
    GameObject* stand = nullptr;  // the turntable; each plane's model stands on it

    const std::string& T(const char* id) const { return data.texts.Get(id); }
};
