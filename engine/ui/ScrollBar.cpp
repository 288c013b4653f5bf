/*
 * Turns the value and size into handle anchors, and a finger position back into a value. Value
 * changes go through Set, which snaps, stops when nothing changed, and moves the handle before it
 * tells the listeners.
 */
#include "engine/ui/ScrollBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/UiLayout.h"

void ScrollBar::SetValue(float value) {
    Set(value, true);
}

void ScrollBar::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void ScrollBar::SetSize(float size) {
    if (!std::isfinite(size)) return;
    size_ = std::clamp(size, 0.0f, 1.0f);
    UpdateVisuals();
}

void ScrollBar::SetNumberOfSteps(int steps) {
    steps_ = std::max(steps, 0);
    // Snaps the present value to the new stops, and listeners hear of it if it moves.
    Set(value_, true);
}

float ScrollBar::Snap(float value) const {
    float v = std::clamp(value, 0.0f, 1.0f);
    // Five steps make stops 0.25 apart, so 0.3 becomes 1.2, rounds to 1 and ends as 0.25.
    if (steps_ > 1) v = std::nearbyint(v * static_cast<float>(steps_ - 1)) / static_cast<float>(steps_ - 1);
    return v;
}

void ScrollBar::Set(float value, bool notify) {
    if (!std::isfinite(value)) {
        Log::Warning("ui", "scroll bar value that is not a number refused on '" + gameObject()->name + "'");
        return;
    }
    const float v = Snap(value);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void ScrollBar::UpdateVisuals() {
    RectTransform* handle = handleRect.get();
    if (!handle) return;
    const int axis = SlideAxis(direction);
    // The handle moves only over the track it does not fill: value 0.5 and size 0.2 span 0.4 to
    // 0.6.
    const float movement = value_ * (1.0f - size_);
    glm::vec2 lo(0.0f), hi(1.0f);
    if (SlideReversed(direction)) {
        lo[axis] = 1.0f - movement - size_;
        hi[axis] = 1.0f - movement;
    } else {
        lo[axis] = movement;
        hi[axis] = movement + size_;
    }
    handle->SetAnchors(lo, hi);
}

void ScrollBar::FollowFinger(glm::vec2 position) {
    RectTransform* handle = handleRect.get();
    if (!handle || !handle->gameObject()->parent()) return;
    auto track = UiLayout::Place(handle->gameObject()->parent(), InputSystem::Current().screenSize());
    if (!track) return;
    const int axis = SlideAxis(direction);
    const float length = track->Max()[axis] - track->Min()[axis];
    const float travel = length * (1.0f - size_);  // how far the handle's near edge can move
    // A handle as long as its track cannot move, and dividing by its travel would fail.
    if (travel <= 0.0f) return;
    // Half a handle comes off because the finger stands for its centre: on a track of 100 with
    // size 0.2, a finger at 50 gives 40 of 80, or 0.5.
    const float handleStart = (position - grabOffset_)[axis] - track->Min()[axis] - length * size_ * 0.5f;
    const float f = handleStart / travel;
    SetValue(SlideReversed(direction) ? 1.0f - f : f);
}
