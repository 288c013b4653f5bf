#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameObject;

// On every player plane, enabled by levels with enemy jets: the launch button shown by distance and the
// homing missiles it fires. Still to come with combat: the launcher itself.
class HomingMasterPlaneController : public Behaviour {
public:
    std::string missileTemplate;  // the template a missile is made from
    Ref<GameObject> target;       // the current enemy jet
    bool isMissileLaunched = false;
    Ref<GameObject> spawnPos;  // launch point on the plane
    static inline Ref<HomingMasterPlaneController> instance;
};
