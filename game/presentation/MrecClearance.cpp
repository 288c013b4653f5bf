#include "game/presentation/MrecClearance.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/services/AdPosition.h"
#include "engine/services/AdSize.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SandboxAdOverlay.h"
#include "engine/ui/UiLayout.h"
#include "game/ads/AdsManager.h"

namespace {
// Room is kept once the ad network is up with the medium rectangle switched on (one may load at any
// moment), or while one is loaded or shown.
bool MediumRectangleLoaded() {
    const AdsManager* ads = AdsManager::instance.get();
    return ads &&
           ((ads->isAdNetworkInitialized && ads->show_mrec_ad) || ads->isMrecLoaded || ads->isMrecShowing);
}
}  // namespace

void MrecClearance::OnEnable() {
    appliedFor_ = glm::vec2(-1.0f);  // the screen may have changed while it was hidden
    // Whether to make room is settled as the panel opens: it never moves under a finger.
    withAd_ = MediumRectangleLoaded();
    Apply(InputSystem::Current().screenSize());
}

void MrecClearance::LateUpdate() {
    const glm::vec2 screen = InputSystem::Current().screenSize();
    if (screen != appliedFor_) Apply(screen);
}

void MrecClearance::Apply(glm::vec2 screenSize) {
    appliedFor_ = screenSize;
    if (!rect_) {
        rect_ = gameObject()->GetComponent<RectTransform>();
        if (!rect_) return;
        laidOut_ = rect_->anchoredPosition;  // the first time: where the builder put it
        laidOutScale_ = gameObject()->transform.localScale;
    }
    rect_->anchoredPosition = laidOut_;
    gameObject()->transform.localScale = laidOutScale_;
    if (!withAd_) return;
    const auto placement = UiLayout::Place(gameObject(), screenSize);
    if (!placement || placement->scale.x <= 0.0f) return;
    const glm::vec2 low = placement->Min();  // pixels from the bottom left, y up
    const glm::vec2 high = placement->Max();
    // The overlay's rectangle is measured from the top left, y down.
    const UiRect ad = SandboxAdOverlay::BannerRect(AdPosition::BottomLeft, AdSize::MediumRectangle(),
                                                   glm::ivec2(screenSize));
    const float adRight = ad.position.x + ad.size.x;
    const float adTop = screenSize.y - ad.position.y;
    if (low.x >= adRight || low.y >= adTop) return;  // clear of it as laid out

    const float left = adRight + margin;
    const float room = screenSize.x - margin - left;
    const float width = high.x - low.x;
    if (room <= 0.0f || width <= 0.0f) return;
    const float shrink = std::min(1.0f, room / width);
    gameObject()->transform.localScale = laidOutScale_ * glm::vec3(shrink, shrink, 1.0f);
    // The pivot stays where the anchored position puts it: move it to put the left edge beside the ad.
    const float pivotX = placement->pivotPosition.x;
    const float newLow = pivotX - (pivotX - low.x) * shrink;
    const float perUnit = placement->scale.x / std::max(laidOutScale_.x, 1e-6f);
    rect_->anchoredPosition.x = laidOut_.x + (left - newLow) / perUnit;
}
