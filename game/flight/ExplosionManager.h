#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameObject;
class SceneRefs;

// A crash: the plane touching an obstacle (physics layer 3) blows up, stops flying and loses the level
// after the failure delay. Sits on the object that receives the plane's collisions.
class ExplosionManager : public Behaviour {
public:
    static constexpr int kObstacleLayer = 3;

    Ref<GameObject> planeBody;  // the plane's visible body
    Ref<GameObject> explosion;
    Ref<GameObject> controls;  // the flight controls
    int player = 0;            // the plane index, taken when it starts

    void DeclareSceneRefs(SceneRefs& refs) const override;
    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
    // The wreck undone for a rewind: the body shows, the fire goes out and the plane flies again.
    void Recover();
};
