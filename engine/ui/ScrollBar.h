#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SlidingControl.h"

// A handle that slides along a track, its position a value 0..1 (the game's throttle and brake levers).
// The handle's length along the track is `size` (a fraction of the track); the track is the handle's
// parent. Dragging the handle follows the finger, keeping where on the handle it was grabbed; a press on
// the track beside the handle brings the handle's centre under the finger, and dragging goes on from
// there. With `numberOfSteps` above 1 the value snaps to that many evenly spaced stops.
//
// The handle rect's anchors are set from the value and size, so give it a size delta of 0 along the
// track.
class ScrollBar : public SlidingControl {
public:
    float value() const { return value_; }
    // Clamped to 0..1 and snapped to the steps; a value that is not a number is refused.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float size() const { return size_; }
    void SetSize(float size);  // clamped to 0..1
    int numberOfSteps() const { return steps_; }
    void SetNumberOfSteps(int steps);

    void UpdateVisuals();

    void Awake() override { UpdateVisuals(); }
    void OnEnable() override { UpdateVisuals(); }
    float GetTweenFill() const override { return value_; }
    void SetTweenFill(float amount) override { SetValue(amount); }

private:
    void Set(float value, bool notify);
    float Snap(float value) const;
    void FollowFinger(glm::vec2 position) override;

    float value_ = 0.0f;
    float size_ = 0.2f;
    int steps_ = 0;
};
