#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SlidingControl.h"
#include "engine/ui/UiPlacement.h"

// A value between a minimum and a maximum, kept in that range (and whole when `wholeNumbers`), shown by
// a fill and a handle, and set by the finger when interactable: a press on the track moves the handle
// there, a press on the handle keeps the finger's offset, and dragging follows the finger.
//
// The fill rect's anchors span the value along the direction (a fill rect whose image has a fill
// method gets a fill amount instead); the handle rect's anchors meet at the value. Both are laid out in
// their parent, the track.
class Slider : public SlidingControl {
public:
    Ref<RectTransform> fillRect;

    float value() const { return value_; }
    // Clamped to the range and, with whole numbers, rounded to the nearest (halves to the even one).
    // A value that is not a number is refused.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    // Changing the range or the rounding re-clamps the value (and says so when it changes).
    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetWholeNumbers(bool whole);
    // 0 at the minimum, 1 at the maximum; 0 for an empty range.
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    // Places the fill and the handle for the value; done at every change and when enabled.
    void UpdateVisuals();

    void Awake() override { UpdateVisuals(); }
    void OnEnable() override { UpdateVisuals(); }
    float GetTweenFill() const override { return normalizedValue(); }
    void SetTweenFill(float amount) override { SetNormalizedValue(amount); }

private:
    void Set(float value, bool notify);
    float Constrain(float value) const;
    std::optional<UiPlacement> Track() const;
    void FollowFinger(glm::vec2 position) override;

    float value_ = 0.0f;
    float min_ = 0.0f;
    float max_ = 1.0f;
    bool whole_ = false;
};
