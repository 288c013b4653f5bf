/*
 * A press shows the notice and stamps the unscaled time; Update hides it after `seconds`, or
 * sooner if no tip is active. A negative shownAt_ means nothing is being timed, and another press
 * restarts the wait.
 */
#include "game/presentation/TipTouchNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneRefs.h"
#include "engine/core/Time.h"

void TipTouchNotice::OnPointerDown(PointerEventData&) {
    if (!notice) return;
    notice->SetActive(true);
    shownAt_ = Time::unscaledTime;
}

void TipTouchNotice::Update() {
    if (shownAt_ < 0.0) return;
    // It goes with the tip: once no step is shown it has nothing to explain.
    bool tipShown = false;
    // The notice may be a child here too; counted as a tip, it would hide that the tips are gone.
    for (GameObject* child : gameObject()->Children())
        tipShown = tipShown || (child != notice.get() && child->activeSelf());
    if (tipShown && Time::unscaledTime - shownAt_ < seconds) return;
    shownAt_ = -1.0;
    if (notice) notice->SetActive(false);
}

void TipTouchNotice::OnDisable() {
    shownAt_ = -1.0;
    if (notice) notice->SetActive(false);
}

void TipTouchNotice::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("notice", notice);
}
