/*
 * Works through tutorial cards with a simulated finger, one step per call. Update first lifts a
 * finger left down by the previous call, then TapButtonIn waits out the reading time and presses,
 * leaving the release to the next call.
 */
#include "app/AutopilotTutorialTaps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/flight/GameManager.h"
#include "game/flight/LevelManager.h"

namespace {

bool IsWithin(const GameObject* object, const GameObject* ancestor) {
    for (; object; object = object->parent())
        if (object == ancestor) return true;
    return false;
}

}  // namespace

bool AutopilotTutorialTaps::Update(GameManager& game) {
    InputSystem& input = InputSystem::Current();
    // Released before the tutorial is looked at, so the finger comes up even when its press closed
    // the tutorial.
    if (fingerDown_) {
        input.FeedPointer(kFinger, fingerAt_, false);
        fingerDown_ = false;
    }
    LevelManager* level = game.currentLevel.get();
    GameObject* tutorial = level && level->hasTutorial ? level->tutorial.get() : nullptr;
    if (!tutorial || !tutorial->activeInHierarchy()) return false;
    return TapButtonIn(*tutorial);
}

bool AutopilotTutorialTaps::TapButtonIn(GameObject& tutorial) {
    Button* shown = nullptr;
    // When several buttons are usable, the last one in the list is taken.
    for (Button* button : tutorial.GetComponentsInChildren<Button>())
        if (button->gameObject()->activeInHierarchy() && button->IsInteractable()) shown = button;
    if (!shown) {
        reading_.reset();
        return false;  // between steps: the game runs and the pilot flies
    }
    // A different button restarts the reading time.
    if (reading_.get() != shown->gameObject()) {
        reading_ = shown->gameObject();
        readingSince_ = Time::unscaledTime;
    }
    if (Time::unscaledTime - readingSince_ < kReadingSeconds) return true;

    InputSystem& input = InputSystem::Current();
    const glm::vec2 screen = input.screenSize();
    auto* rect = shown->gameObject()->GetComponent<RectTransform>();
    std::optional<UiRect> area = rect ? rect->ScreenRect(screen) : std::nullopt;
    if (!area) return true;
    const glm::vec2 center = area->Center();  // from the top left
    // The y axis is flipped: on a screen 1080 high, 200 from the top becomes 880.
    const glm::vec2 point{center.x, screen.y - center.y};
    // Only a button the finger would really land on.
    if (!IsWithin(EventSystem::Current().RaycastTop(point), shown->gameObject())) return true;
    fingerAt_ = input.ScreenToWindow(point);
    input.FeedPointer(kFinger, fingerAt_, true);
    fingerDown_ = true;
    // If the same button is still there afterwards, it is read again in full before another tap.
    reading_.reset();
    return true;
}
