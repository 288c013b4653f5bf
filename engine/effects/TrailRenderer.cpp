/*
 * Keeps a timed history of the object's world positions and turns it into ribbon points on
 * request. LateUpdate advances a clock of scaled time, drops samples older than the window and
 * then notes the head, so the trail neither ages nor fades while timeScale is 0.
 */
#include "engine/effects/TrailRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void TrailRenderer::Clear() {
    samples_.clear();
    hasHead_ = false;
}

void TrailRenderer::OnEnable() {
    Clear();
}

void TrailRenderer::Forget() {
    while (!samples_.empty() && clock_ - samples_.front().time > time)
        samples_.pop_front();
}

void TrailRenderer::LateUpdate() {
    clock_ += Time::deltaTime;
    Forget();
    if (!emitting) {
        // The stored samples still run out, since Forget has already been called, but the ribbon
        // no longer reaches to the object.
        hasHead_ = false;
        return;
    }
    head_ = gameObject()->transform.position();
    hasHead_ = true;
    if (samples_.empty() || glm::distance(samples_.back().position, head_) >= minVertexDistance)
        samples_.push_back({head_, clock_});
}

size_t TrailRenderer::positionCount() const {
    // The head is an extra point only when it has left the newest sample; otherwise the ribbon
    // would end in two equal points.
    const bool headExtra = hasHead_ && !samples_.empty() && samples_.back().position != head_;
    return samples_.size() + (headExtra ? 1 : 0);
}

glm::vec3 TrailRenderer::GetPosition(size_t index) const {
    if (index < samples_.size()) return samples_[index].position;
    return head_;
}

TrailDraw TrailRenderer::BuildDraw() const {
    TrailDraw draw;
    draw.additive = additive;
    const size_t n = positionCount();
    if (n < 2) return draw;
    draw.points.reserve(n);
    // Avoids dividing by zero when time is 0. With a time of 2, a sample half a second old gets
    // age 0.25.
    const double window = std::max(time, 1e-4f);
    for (size_t i = 0; i < n; ++i) {
        const double born = i < samples_.size() ? samples_[i].time : clock_;
        // 0 at the head, 1 at the end of the window.
        const float age = static_cast<float>(std::clamp((clock_ - born) / window, 0.0, 1.0));
        TrailPoint p;
        p.position = GetPosition(i);
        p.width = startWidth + (endWidth - startWidth) * age;
        p.color = startColor + (endColor - startColor) * age;
        draw.points.push_back(p);
    }
    return draw;
}
