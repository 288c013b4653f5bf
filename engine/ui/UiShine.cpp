/*
 * Sweeps a slanted band across a rectangle at the start of each interval, with Update advancing
 * the clock from which Paint derives the band's position.
 */
#include "engine/ui/UiShine.h"

#include <cmath>

#include "engine/core/Time.h"

void UiShine::Update() {
    clock_ += Time::unscaledDeltaTime;
    // Keeps the remainder, so 3.25 with an interval of 3 becomes 0.25. Without a positive interval
    // the clock runs on and the band sweeps once.
    if (interval > 0.0f && clock_ >= interval) clock_ = std::fmod(clock_, static_cast<double>(interval));
}

float UiShine::SweepProgress() const {
    if (sweepDuration <= 0.0f || clock_ >= sweepDuration) return -1.0f;
    return static_cast<float>(clock_ / sweepDuration);
}

void UiShine::Paint(const UiRect& rect, UiDrawList& out) const {
    const float progress = SweepProgress();
    if (progress < 0.0f || color.a <= 0.0f || rect.size.x <= 0.0f || rect.size.y <= 0.0f) return;
    // The band is taller than the rectangle so its slanted ends never show inside it.
    const float width = rect.size.x * bandWidth;
    const float height = rect.size.y * 2.0f;
    const float travel = rect.size.x + width * 2.0f;
    // For a rectangle 100 wide and a band of 20, the centre runs from -20 to 120.
    const float centreX = rect.position.x - width + travel * progress;
    UiRect band{{centreX - width * 0.5f, rect.Center().y - height * 0.5f}, {width, height}};
    out.PushClip(rect);
    out.AddRect(band, color).rotationRadians = glm::radians(slantDegrees);
    out.PopClip();
}
