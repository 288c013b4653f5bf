#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

class RectTransform;
class SceneRefs;

// The on-screen stick: a finger put down on the area moves the knob under it (within `range` canvas
// units of the centre) and holds the pilot's stick there, x rolling and y pitching (up climbs), until
// it is lifted. It feeds the flight input axes, which the plane's flight controller reads.
class JoystickArea : public Behaviour,
                     public IPointerDownHandler,
                     public IDragHandler,
                     public IPointerUpHandler,
                     public IInitializePotentialDragHandler {
public:
    void DeclareSceneRefs(SceneRefs& refs) const override;
    Ref<RectTransform> knob;
    float range = 150.0f;

    glm::vec2 stick() const { return stick_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDisable() override;

private:
    void Follow(glm::vec2 screenPoint);
    void Release();

    glm::vec2 stick_{0.0f};
    int pointer_ = -1;
};
