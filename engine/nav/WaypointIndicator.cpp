#include "engine/nav/WaypointIndicator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/render/RenderCamera.h"

glm::vec3 WaypointIndicator::TargetPosition() const {
    if (GameObject* t = target.get()) return t->transform.position();
    return gameObject()->transform.position();
}

WaypointView WaypointIndicator::Compute(const RenderCamera& camera, glm::vec2 screenSize) const {
    WaypointView view;
    if (!isActiveAndEnabled() || screenSize.x <= 0.0f || screenSize.y <= 0.0f) return view;
    const glm::vec3 world = TargetPosition();
    const GameObject* from = distanceFrom.get();
    view.distance = glm::distance(from ? from->transform.position() : camera.position, world);
    if (hideWithin > 0.0f && view.distance < hideWithin) return view;
    view.visible = true;

    const glm::vec2 centre = screenSize * 0.5f;
    const float margin = std::clamp(edgeMargin, 0.0f, std::min(centre.x, centre.y));
    const glm::vec2 low(margin);
    const glm::vec2 high = screenSize - glm::vec2(margin);

    if (const auto projected = camera.WorldToScreen(world, screenSize)) {
        const glm::vec2 p(*projected);
        if (p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y) {
            view.onScreen = true;
            view.screenPosition = p;
            const glm::vec2 d = p - centre;
            const float len = glm::length(d);
            view.direction = len > 1e-4f ? d / len : glm::vec2(0.0f, -1.0f);
            view.angleDegrees = glm::degrees(std::atan2(view.direction.x, -view.direction.y));
            return view;
        }
    }

    // Off screen or behind: point the way the camera would have to turn, from the target's offset
    // across the view (in camera space, which stays right for points behind too).
    const glm::vec3 local = glm::conjugate(glm::normalize(camera.rotation)) * (world - camera.position);
    glm::vec2 d(local.x, -local.y);
    if (local.z > 0.0f && glm::length(d) < 1e-4f) d = glm::vec2(0.0f, 1.0f);  // dead behind: down
    if (glm::length(d) < 1e-6f) d = glm::vec2(0.0f, -1.0f);
    view.direction = glm::normalize(d);
    view.angleDegrees = glm::degrees(std::atan2(view.direction.x, -view.direction.y));

    // The ray from the centre meets the inset rectangle where its first coordinate runs out of room.
    const glm::vec2 half = centre - glm::vec2(margin);
    constexpr float kFar = std::numeric_limits<float>::infinity();
    const float sx = std::abs(view.direction.x) > 1e-6f ? half.x / std::abs(view.direction.x) : kFar;
    const float sy = std::abs(view.direction.y) > 1e-6f ? half.y / std::abs(view.direction.y) : kFar;
    view.screenPosition = centre + view.direction * std::min(sx, sy);
    return view;
}
