#pragma once
#include <set>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

// What buttons, sliders and scroll bars share: whether they can be used (`interactable`) and the tint
// their target graphic shows for that and for being pressed. A widget that is not interactable still
// takes the touches that land on it (they do not reach what is behind), but does nothing with them.
class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // the graphic on this object when not set
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable, enabled and shown.
    bool IsInteractable() const;
    bool isPressed() const { return !pressedBy_.empty(); }
    Graphic* target() const;
    glm::vec4 CurrentTint() const;
    // Puts the current tint on the target graphic (`ownGraphic`, the graphic on this object, when no
    // target is set); the interface layout does it every frame.
    void ApplyTint() const;
    void ApplyTint(Graphic* ownGraphic) const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDisable() override;

private:
    std::set<int> pressedBy_;  // pointer ids holding it down
};
