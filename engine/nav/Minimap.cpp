/*
 * Places markers on a map centred on the target, using only the ground plane, so height never
 * counts. Blips() has ToMap() turn each shown marker's position into an offset, then divides by
 * the range so that 1 is the map's rim. With rotateWithTarget the map itself turns, so the
 * target's heading reads 0.
 */
#include "engine/nav/Minimap.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/nav/MinimapMarker.h"

namespace {
// The heading on the ground plane, in radians clockwise from north (-Z).
float Heading(const glm::vec3& forward) {
    // Looking straight up or down leaves no ground direction, so it counts as north.
    if (std::abs(forward.x) < 1e-6f && std::abs(forward.z) < 1e-6f) return 0.0f;
    return std::atan2(forward.x, -forward.z);
}
}  // namespace

bool Minimap::ToMap(const glm::vec3& world, glm::vec2& offset) const {
    GameObject* centre = target.get();
    if (!centre) return false;
    const glm::vec3 d = world - centre->transform.position();
    // North-up: east is right, north (-Z) is up.
    glm::vec2 northUp(d.x, -d.z);
    if (rotateWithTarget) {
        // Facing east gives h = 90 degrees, c = 0, s = 1: a point 10 to the east, (10, 0), becomes
        // (0, 10), straight ahead.
        const float h = Heading(centre->transform.forward());
        const float c = std::cos(h);
        const float s = std::sin(h);
        // Turn the world by the heading the other way, so the nose points to the map's top.
        northUp = glm::vec2(c * northUp.x - s * northUp.y, s * northUp.x + c * northUp.y);
    }
    offset = northUp;
    return true;
}

float Minimap::TargetHeadingDegrees() const {
    GameObject* centre = target.get();
    if (!centre || rotateWithTarget) return 0.0f;
    return glm::degrees(Heading(centre->transform.forward()));
}

std::vector<MinimapBlip> Minimap::Blips() const {
    std::vector<MinimapBlip> out;
    if (!target || !Runtime::HasCurrent()) return out;
    const float safeRange = range > 0.0f ? range : 1.0f;
    for (MinimapMarker* marker : Runtime::Current().FindObjectsOfType<MinimapMarker>(true)) {
        if (!marker->shown()) continue;
        if (!showMarkersOfHiddenObjects && !marker->gameObject()->activeInHierarchy()) continue;
        MinimapBlip blip;
        blip.marker = marker;
        ToMap(marker->gameObject()->transform.position(), blip.offset);
        blip.distance = glm::length(blip.offset);
        blip.mapPosition = blip.offset / safeRange;
        // Past the range a clamped marker keeps its direction at length 1: offset (60, 80) with
        // range 50 lands at (0.6, 0.8), while distance stays 100.
        if (blip.distance > safeRange) {
            if (!marker->clampToEdge) continue;
            blip.mapPosition = blip.offset / blip.distance;
            blip.clamped = true;
        }
        out.push_back(blip);
    }
    return out;
}
