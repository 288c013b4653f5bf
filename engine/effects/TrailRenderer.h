#pragma once
#include <deque>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/effects/TrailDraw.h"

// Leaves a ribbon behind its object: the positions it passed in the last `time` seconds (of scaled
// time, so a paused game freezes the trail). Recorded in LateUpdate, after the object has moved.
// Showing the object again starts a fresh trail rather than a streak from where it was hidden.
class TrailRenderer : public Behaviour {
public:
    struct Sample {
        glm::vec3 position{0.0f};
        double time = 0.0;  // on the trail's own clock
    };

    float time = 1.0f;               // seconds a point stays
    float minVertexDistance = 0.1f;  // a new point once the object has moved this far
    bool emitting = true;            // when false no new points are added; the old ones fade out
    float startWidth = 0.5f;         // at the object
    float endWidth = 0.0f;           // at the oldest point
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool additive = false;

    void Clear();
    // Recorded points, oldest first, then the object's own position as the head while emitting.
    size_t positionCount() const;
    glm::vec3 GetPosition(size_t index) const;
    const std::deque<Sample>& samples() const { return samples_; }
    // The ribbon to draw, widths and colours spread from the head (start) to the tail (end).
    TrailDraw BuildDraw() const;

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Forget();

    std::deque<Sample> samples_;
    glm::vec3 head_{0.0f};
    bool hasHead_ = false;
    double clock_ = 0.0;
};
