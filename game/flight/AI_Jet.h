#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class GameObject;

// On every enemy jet (tag "AI_Jet"): a missile hit blows it up under its blast camera; 3 s later the
// next jet of the chain takes over as the launcher's target, or, after the last jet, the launcher is
// switched off and the level ends 2 s after that. Only one jet of a chain is shown at a time.
class AI_Jet : public Behaviour {
public:
    static constexpr int kBlastCamPriority = 20;

    Ref<GameObject> planeBody, lights, trails, jetParticles;
    Ref<GameObject> explosion;
    Ref<GameObject> planeBlastCam;  // holds the virtual camera that frames the explosion
    Ref<GameObject> wayPointIndicator;
    Ref<GameObject> nextJet;  // hidden until this one's hand-over shows it
    bool isLast = false;

    void DeclareSceneRefs(SceneRefs& refs) const override;
    void OnEnable() override;

    void ExplodePlane();
    void RevertPlane();

    bool exploded() const { return exploded_; }

private:
    Routine HandOver();

    bool exploded_ = false;
};
