/*
 * Each frame, every dot takes its colour and size from whether the page at its own index is
 * active; a dot with no page stays dim.
 */
#include "game/presentation/PageDots.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiImage.h"

void PageDots::LateUpdate() {
    for (size_t k = 0; k < dots.size(); ++k) {
        if (!dots[k]) continue;
        const bool shown = k < pages.size() && pages[k] && pages[k]->activeSelf();
        dots[k]->color = shown ? lit : dim;
        dots[k]->gameObject()->transform.localScale = glm::vec3(shown ? 1.3f : 1.0f);
    }
}
