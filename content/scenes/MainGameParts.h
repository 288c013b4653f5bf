#pragma once
#include <functional>
#include <vector>

#include "content/data/GameData.h"
#include "content/scenes/SceneDrawing.h"

class AltitudeLimiter;
class Button;
class GameManager;
class GameObject;
class LevelCompleteFailManager;
class MainGameScene;
class Slider;
class Text;
class UiImage;

// What the parts of the game scene's builder hand each other while the scene is built: the data, the
// controllers, and the interface pieces that every plane and every level share (one HUD serves
// whichever plane and level the game picks).
struct MainGameParts {
    explicit MainGameParts(const GameData& gameData) : data(gameData) {}

    const GameData& data;
    SceneDrawing drawing = SceneDrawing::Drawn;
    MainGameScene* handle = nullptr;
    GameManager* game = nullptr;
    LevelCompleteFailManager* levelEnd = nullptr;

    // The HUD's shared pieces.
    std::vector<Button*> speedButtons;
    GameObject* altitudeWarning = nullptr;
    GameObject* altitudeLimiterPopup = nullptr;
    Slider* altitudeSlider = nullptr;
    UiImage* altitudeFill = nullptr;
    Text* altitudeCounter = nullptr;
    Slider* waterTank = nullptr;
    GameObject* captureScreen = nullptr;
    // The missions' bars and warnings.
    Slider* fuelBar = nullptr;
    Slider* intelDistanceBar = nullptr;
    Slider* downloadBar = nullptr;
    GameObject* tooCloseWarning = nullptr;
    Text* intelCounter = nullptr;
    Slider* celebrityDistanceBar = nullptr;
    GameObject* outOfRangeWarning = nullptr;
    Text* celebrityCounter = nullptr;
    Button* cameraButton = nullptr;      // each plane's view switcher listens to it
    GameObject* loadingCover = nullptr;  // world items are made, and the next level loads, behind it

    // Filled by the plane builder for the levels.
    std::vector<AltitudeLimiter*> altitudeLimiters;
    // The world's big models, handed to their objects last (see WorldBuilder).
    std::vector<std::function<void()>> bigModels;
};
