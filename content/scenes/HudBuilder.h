#pragma once
#include <string>

#include <glm/glm.hpp>

#include "content/scenes/UiBox.h"

class GameObject;
class ScrollBar;
class Slider;
class Text;
struct MainGameParts;

// The flight HUD: the dashboard (plane name, altitude, speed and roll), the altitude bar, the throttle
// and brake levers, the joystick, the 1x/2x/3x buttons, pause and rewind, the minimap, the checkpoint
// markers, the level's message and the warnings, the bars and warnings of the missions, the photo frame of a
// capture and the fade cover.
class HudBuilder {
public:
    static void Build(MainGameParts& parts);

private:
    static void BuildDashboard(MainGameParts& parts, GameObject* canvas, GameObject* mapCanvas);
    static void BuildControls(MainGameParts& parts, GameObject* controls);
    static void BuildButtons(MainGameParts& parts, GameObject* canvas);
    static void BuildWarnings(MainGameParts& parts, GameObject* canvas);
    static void BuildMissions(MainGameParts& parts, GameObject* canvas);
    static Slider* DistanceBar(MainGameParts& parts, const std::string& name, GameObject* canvas,
                               float nearEdge, float farEdge);
    static void BuildMinimap(MainGameParts& parts, GameObject* mapCanvas);
    static void KeepTopMiddleClear(MainGameParts& parts, GameObject* canvas, GameObject* mapCanvas);
    static void BuildTouchLook(GameObject* controls);
    static void BuildOverlays(MainGameParts& parts);
    static ScrollBar* Lever(const std::string& name, GameObject* parent, const UiBox& box,
                            const std::string& caption, glm::vec4 handleColor);
    static Slider* Bar(const std::string& name, GameObject* parent, const UiBox& box, bool vertical,
                       glm::vec4 fillColor);
    static GameObject* Banner(const std::string& name, GameObject* parent, float y, glm::vec4 color,
                              const std::string& text, Text** label = nullptr);
};
