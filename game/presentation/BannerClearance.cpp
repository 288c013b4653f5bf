/*
 * Moves an element down by as much as a top banner would cover it, on enable and again whenever
 * the screen size differs from the last one applied. Each measurement starts from the anchored
 * position saved at the first successful bind, so repeated passes do not add up. Shifts are worked
 * out in screen pixels and turned into canvas units only when applied.
 */
#include "game/presentation/BannerClearance.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/services/AdPosition.h"
#include "engine/services/AdSize.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SandboxAdOverlay.h"
#include "engine/ui/UiLayout.h"

void BannerClearance::OnEnable() {
    appliedFor_ = glm::vec2(-1.0f);  // the screen may have changed while it was hidden
    Apply(InputSystem::Current().screenSize());
}

void BannerClearance::LateUpdate() {
    const glm::vec2 screen = InputSystem::Current().screenSize();
    if (screen != appliedFor_) Apply(screen);
}

float BannerClearance::ShiftPixels(glm::vec2 screenSize) {
    // Goes one step up only: the lead's own shift counts, not that of the lead's lead, so two
    // elements naming each other cannot recurse.
    if (BannerClearance* other = lead.get(); other && other != this) return other->OwnShiftPixels(screenSize);
    return OwnShiftPixels(screenSize);
}

float BannerClearance::OwnShiftPixels(glm::vec2 screenSize) {
    if (!Bind()) return 0.0f;
    const glm::vec2 current = rect_->anchoredPosition;
    rect_->anchoredPosition = laidOut_;
    const auto placement = UiLayout::Place(gameObject(), screenSize);
    rect_->anchoredPosition = current;
    if (!placement) return 0.0f;
    const glm::vec2 low = placement->Min();  // pixels from the bottom left, y up
    const glm::vec2 high = placement->Max();
    const float perUnit = placement->scale.y;
    float shift = 0.0f;
    for (AdPosition corner : {AdPosition::TopLeft, AdPosition::TopRight}) {
        // The overlay's rectangle is measured from the top left, y down.
        const UiRect banner = SandboxAdOverlay::BannerRect(corner, AdSize::Banner(), glm::ivec2(screenSize));
        const float wantedTop = screenSize.y - (banner.position.y + banner.size.y) - gap * perUnit;
        const bool acrossIt = low.x < banner.position.x + banner.size.x && high.x > banner.position.x;
        // With a 1080 px screen, a banner reaching 100 px down and a scale of 1, wantedTop is 950;
        // an element whose top is at 1000 shifts by 50. The larger need of the two corners wins.
        if (acrossIt && high.y > wantedTop) shift = std::max(shift, high.y - wantedTop);
    }
    return shift;
}

bool BannerClearance::Bind() {
    if (rect_) return true;
    rect_ = gameObject()->GetComponent<RectTransform>();
    if (rect_) laidOut_ = rect_->anchoredPosition;  // the first time: where the builder put it
    return rect_ != nullptr;
}

void BannerClearance::Apply(glm::vec2 screenSize) {
    appliedFor_ = screenSize;
    const float pixels = ShiftPixels(screenSize);
    if (!Bind()) return;
    const auto placement = UiLayout::Place(gameObject(), screenSize);
    const float perUnit = placement && placement->scale.y > 0.0f ? placement->scale.y : 1.0f;
    rect_->anchoredPosition = laidOut_ - glm::vec2(0.0f, pixels / perUnit);
}
