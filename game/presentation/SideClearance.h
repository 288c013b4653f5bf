#pragma once
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameObject;
class RectTransform;
class Text;

// Keeps an element of the flight's screen clear, sideways, of the columns on either side of it: at the
// top middle the readouts on the left and the buttons and minimap on the right, at the bottom the levers
// and the stick either side of a tip. `besideLeft` and `besideRight` name them; only those at the same
// height count. Where the element as laid out would come within `gap` of one of them, it slides into
// the room between them, and where it is wider than that room (a 4:3 screen) it narrows to it; its texts
// that stretch with it wrap to the new width, their font stepping down until the lines fit again (to
// `smallestFont` of their size at most). Where there is room it stays as laid out. Applied when shown,
// when the screen changes and when its own text does; only the horizontal position and width are its
// business (BannerClearance, added before it, owns the height).
class SideClearance : public Behaviour {
public:
    std::vector<Ref<GameObject>> besideLeft;
    std::vector<Ref<GameObject>> besideRight;
    float gap = 20.0f;           // canvas units
    float smallestFont = 0.75f;  // of a text's laid-out size

    void OnEnable() override;
    void LateUpdate() override;

private:
    bool Bind();
    void Apply(glm::vec2 screenSize);
    void FitTexts(glm::vec2 screenSize);
    std::string OwnText() const;

    RectTransform* rect_ = nullptr;
    float laidOutX_ = 0.0f;
    float laidOutWidth_ = 0.0f;
    std::vector<std::pair<Ref<Text>, float>> texts_;  // each with its laid-out font size
    glm::vec2 appliedFor_{-1.0f};
    std::string appliedText_;
};
