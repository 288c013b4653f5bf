/*
 * Checks that a button is shown, interactable and topmost at its centre, then hands the tap to
 * PlayerInput. Tap runs the same checks as CanTap, so a refusal gives the same reason from either.
 */
#include "app/FingerTap.h"

#include "app/PlayerInput.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace {
// "Parent/Child" of what is in the way, or "nothing".
std::string PathOf(const GameObject* object) {
    if (!object) return "nothing";
    return object->parent() ? object->parent()->name + "/" + object->name : object->name;
}
}  // namespace

bool FingerTap::CanTap(const Button& button, std::string* why) {
    // why may be null when the caller only wants the yes or no.
    auto fail = [why](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    const GameObject* object = button.gameObject();
    if (!object->activeInHierarchy()) return fail("'" + object->name + "' is not shown");
    if (!button.IsInteractable()) return fail("'" + object->name + "' can't be pressed now");
    const auto centre = PlayerInput::CentreOf(*object);
    if (!centre) return fail("'" + object->name + "' is not on a shown canvas");
    GameObject* top = EventSystem::Current().RaycastTop(*centre);
    // A hit on a child, such as a label on the button, counts as the button. If nothing is hit,
    // the reason names "nothing".
    if (!top || (top != object && !top->IsChildOf(object)))
        return fail("'" + object->name + "' is covered by '" + PathOf(top) + "'");
    return true;
}

bool FingerTap::Tap(const Button& button, std::string* why) {
    if (!CanTap(button, why)) return false;
    return PlayerInput::TapCentreOf(*button.gameObject());
}
