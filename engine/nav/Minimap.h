#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/nav/MinimapBlip.h"

class GameObject;

// A top-down map centred on a tracked object (the player's plane). It owns no pictures: the interface
// asks it for the blips of the live markers and draws them.
class Minimap : public Behaviour {
public:
    Ref<GameObject> target;
    float range = 500.0f;  // world units from the centre to the map's rim
    // The map turns with the tracked object's heading (its forward is up); otherwise north (-Z) is up.
    bool rotateWithTarget = true;
    // Whether the markers of hidden objects are drawn; a marker's own switch is isActive.
    bool showMarkersOfHiddenObjects = false;

    void SetTarget(GameObject* object) { target = object; }

    // The markers to draw this frame, in the order the scene made them. Empty without a target.
    std::vector<MinimapBlip> Blips() const;
    // The tracked object's heading on the map in degrees, clockwise from the map's top (0 when the map
    // turns with it).
    float TargetHeadingDegrees() const;
    // The ground-plane offset of a world point on this map; false without a target.
    bool ToMap(const glm::vec3& world, glm::vec2& offset) const;
};
