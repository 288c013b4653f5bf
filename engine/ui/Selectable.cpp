/*
 * Remembers which pointers hold the widget and derives the tint from that, so with two fingers
 * down it looks pressed until both lift.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled();
}

Graphic* Selectable::target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return gameObject()->GetComponent<Graphic>();
}

glm::vec4 Selectable::CurrentTint() const {
    // Being disabled wins over being pressed.
    if (!interactable) return disabledColor;
    return isPressed() ? pressedColor : normalColor;
}

void Selectable::ApplyTint() const {
    ApplyTint(gameObject()->GetComponent<Graphic>());
}

void Selectable::ApplyTint(Graphic* ownGraphic) const {
    Graphic* g = targetGraphic.get();
    if (!g) g = ownGraphic;
    if (g) g->SetTint(CurrentTint());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (IsInteractable()) pressedBy_.insert(eventData.pointerId);
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    // Erased without asking whether the widget is interactable, so one switched off during a press
    // does not keep the finger.
    pressedBy_.erase(eventData.pointerId);
    ApplyTint();
}

void Selectable::OnDisable() {
    // A hidden widget gets no lift: it must not come back looking pressed.
    pressedBy_.clear();
    if (Graphic* g = target()) g->SetTint(glm::vec4(1.0f));
}
