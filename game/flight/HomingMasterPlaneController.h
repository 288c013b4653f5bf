#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameObject;

// On every player plane, enabled by levels with enemy jets: the launch button shows while the current
// jet is within 2000 units; a press fires one homing missile at the launcher's next after-frame step.
// From the press until the jet's hand-over the button's images are off, so it can neither be seen nor
// pressed, and the flight controls are hidden until the missile hits.
class HomingMasterPlaneController : public Behaviour {
public:
    static constexpr float kLaunchRange = 2000.0f;

    std::string missileTemplate;  // the template a missile is made from
    Ref<GameObject> target;       // the current enemy jet
    bool isMissileLaunched = false;
    Ref<GameObject> spawnPos;  // launch point on the plane
    static inline Ref<HomingMasterPlaneController> instance;

    void DeclareSceneRefs(SceneRefs& refs) const override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

    void StartShooting();
    void FireMissile();

    // The launch button's own image and its first child's, on or off together.
    static void SetLaunchButtonImages(bool on);
};
