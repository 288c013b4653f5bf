#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerClickHandler.h"

class Selectable;
class Text;

// On a control that cannot be pressed yet (an achievement's CLAIM before it is reached): a tap on it is
// not met with nothing. The line that says why (the achievement's "LEVEL 12 OF 18") swells and turns
// `flashColor` for `seconds` of real time, then settles back as it was; the control's own handler,
// which only runs once it can be pressed, is left alone.
class RefusedTapPulse : public Behaviour, public IPointerClickHandler {
public:
    Ref<Selectable> control;
    Ref<Text> reason;
    glm::vec4 flashColor{1.0f, 0.84f, 0.2f, 1.0f};
    float seconds = 0.8f;
    float swell = 0.15f;  // of the line's size, at the height of the pulse

    bool pulsing() const { return left_ > 0.0f; }

    void OnPointerClick(PointerEventData& eventData) override;
    void Update() override;
    void OnDisable() override;

private:
    void Settle();

    float left_ = 0.0f;
    glm::vec4 restingColor_{1.0f};
};
