/*
 * Keeps a value inside a range and maps it to fill and handle anchors, and a finger position back
 * to a value. Setters and drags meet in Set, which constrains, ignores a value that changes
 * nothing, and updates the visuals before it notifies. Dragging works in fractions of the track,
 * so it needs no knowledge of the range.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::SetMinValue(float value) {
    if (!std::isfinite(value) || value == min_) return;
    min_ = value;
    Set(value_, true);
    // Set returns early when the value stands, yet its fraction may have changed: 5 in 0..10 sits
    // at 0.5, but at 0 once the minimum is 5.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    if (!std::isfinite(value) || value == max_) return;
    max_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    if (whole == whole_) return;
    whole_ = whole;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (max_ == min_) return 0.0f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) {
    if (!std::isfinite(fraction)) return;
    Set(min_ + (max_ - min_) * std::clamp(fraction, 0.0f, 1.0f), true);
}

float Slider::Constrain(float value) const {
    // The bounds are sorted because the minimum may be set above the maximum, and std::clamp needs
    // them in order.
    float v = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    return whole_ ? std::nearbyint(v) : v;
}

void Slider::Set(float value, bool notify) {
    if (!std::isfinite(value)) {
        Log::Warning("ui", "slider value that is not a number refused on '" + gameObject()->name + "'");
        return;
    }
    const float v = Constrain(value);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const int axis = SlideAxis(direction);
    const bool reversed = SlideReversed(direction);
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        auto* image = fill->gameObject()->GetComponent<UiImage>();
        // An image with a fill method keeps anchors over the whole track and shows the fraction
        // itself; otherwise the anchors cut the rectangle to length.
        if (image && image->fillMethod != FillMethod::None)
            image->SetFillAmount(n);
        else if (reversed)
            lo[axis] = 1.0f - n;
        else
            hi[axis] = n;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        lo[axis] = hi[axis] = reversed ? 1.0f - n : n;
        handle->SetAnchors(lo, hi);
    }
}

std::optional<UiPlacement> Slider::Track() const {
    const glm::vec2 screen = InputSystem::Current().screenSize();
    // The handle's parent is preferred as the track, then the fill's; without either, the slider's
    // own rectangle serves.
    for (const RectTransform* r : {handleRect.get(), fillRect.get()})
        if (r && r->gameObject()->parent()) return UiLayout::Place(r->gameObject()->parent(), screen);
    return UiLayout::Place(gameObject(), screen);
}

void Slider::FollowFinger(glm::vec2 position) {
    auto track = Track();
    if (!track) return;
    const int axis = SlideAxis(direction);
    // A track without length has no fractions to measure.
    if (track->size[axis] <= 0.0f) return;
    float f = track->FractionAt(position - grabOffset_)[axis];
    // The fraction counts from the left or bottom, so 0.3 on a reversed slider means 0.7.
    if (SlideReversed(direction)) f = 1.0f - f;
    SetNormalizedValue(f);
}
