#include "app/FingerTap.h"

#include <optional>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/RectTransform.h"

namespace {
// The finger the taps use: the first one, as the mouse is.
constexpr int kFinger = 0;

std::optional<glm::vec2> CentreOnScreen(const Button& button) {
    const auto* rect = button.gameObject()->GetComponent<RectTransform>();
    if (!rect) return std::nullopt;
    const glm::vec2 screen = InputSystem::Current().screenSize();
    const auto drawn = rect->ScreenRect(screen);
    if (!drawn) return std::nullopt;
    const glm::vec2 c = drawn->Center();  // top left origin, y down
    return glm::vec2(c.x, screen.y - c.y);
}
// "Parent/Child" of what is in the way, or "nothing".
std::string PathOf(const GameObject* object) {
    if (!object) return "nothing";
    return object->parent() ? object->parent()->name + "/" + object->name : object->name;
}
}  // namespace

bool FingerTap::CanTap(const Button& button, std::string* why) {
    auto fail = [why](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    GameObject* object = button.gameObject();
    if (!object->activeInHierarchy()) return fail("'" + object->name + "' is not shown");
    if (!button.IsInteractable()) return fail("'" + object->name + "' can't be pressed now");
    const auto centre = CentreOnScreen(button);
    if (!centre) return fail("'" + object->name + "' is not on a shown canvas");
    GameObject* top = EventSystem::Current().RaycastTop(*centre);
    if (!top || (top != object && !top->IsChildOf(object)))
        return fail("'" + object->name + "' is covered by '" + PathOf(top) + "'");
    return true;
}

bool FingerTap::Tap(const Button& button, std::string* why) {
    if (!CanTap(button, why)) return false;
    InputSystem& input = InputSystem::Current();
    const glm::vec2 at = input.ScreenToWindow(*CentreOnScreen(button));
    input.FeedPointer(kFinger, at, true);
    input.FeedPointer(kFinger, at, false);
    return true;
}
