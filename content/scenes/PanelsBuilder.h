#pragma once
#include <functional>
#include <string>

class Button;
class GameObject;
struct MainGameParts;

// The level-end controller and everything that interrupts a flight on screen: the level-complete panel
// (stars, reward, the doubled reward offer, next, replay and home), the level-fail and pause panels, the
// alert for a plane the next level needs, and the loading covers.
class PanelsBuilder {
public:
    static void Build(MainGameParts& parts);

private:
    static void BuildComplete(MainGameParts& parts, GameObject* canvas);
    static void BuildFail(MainGameParts& parts, GameObject* canvas);
    static void BuildPause(MainGameParts& parts, GameObject* canvas);
    static void BuildAlert(MainGameParts& parts, GameObject* canvas);
    static void BuildCovers(MainGameParts& parts);
    // A modal panel: the dimmed backdrop (what the controller shows and hides) with a card and its
    // title ribbon; returns the card.
    static GameObject* Card(const std::string& name, GameObject* canvas, const std::string& title,
                            float ribbonHue, GameObject** panel, float height = 740.0f);
    static GameObject* LevelLine(MainGameParts& parts, GameObject* card, float y, bool mission);
};
