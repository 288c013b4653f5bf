#pragma once
#include <glm/glm.hpp>

#include "content/data/LevelData.h"

class GameObject;
struct MainGameParts;

// A level's tutorial object: a canvas over the HUD with the steps' panels, each a card beside the
// control it explains with a button that calls the next step, over a dimmed screen with a window
// left clear around that control. Hidden; the level shows it 2 s into the flight.
class TutorialBuilder {
public:
    static GameObject* Build(MainGameParts& parts, GameObject* level, LevelData::Tutorial kind);

    // Where the HUD puts the controls the steps point at, as offsets in from a corner of the
    // 1920x1080 reference screen: the throttle lever from the bottom left, the stick from the bottom
    // right (with room for their captions).
    struct Window {
        glm::vec2 corner;  // {0, 0} bottom left, {1, 0} bottom right
        glm::vec2 from, to;
    };
    static constexpr Window kThrottleWindow{{0.0f, 0.0f}, {26.0f, 26.0f}, {224.0f, 560.0f}};
    static constexpr Window kStickWindow{{1.0f, 0.0f}, {36.0f, 26.0f}, {524.0f, 514.0f}};

private:
    static void BuildControlsTutorial(MainGameParts& parts, GameObject* tutorial);
    static void BuildTakeOffTutorial(MainGameParts& parts, GameObject* tutorial);
    static GameObject* DimAround(const char* name, GameObject* parent, const Window& window);
    static GameObject* Dim(const char* name, GameObject* parent);
    // A step's card: a title, a line and a button; returns the button's object via `button`.
    static GameObject* Card(MainGameParts& parts, const char* name, GameObject* parent, glm::vec2 anchor,
                            glm::vec2 position, const char* titleId, const char* lineId, const char* buttonId,
                            class Button** button);
};
