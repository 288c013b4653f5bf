#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameObject;
class ParticleSystem;
class SceneRefs;
class Text;

// The gate count on the flight HUD ("GATE 2/5": the gate flown to, of the level's chain) and the burst
// of sparkles at each gate as it is passed. It reads the chain of the level on screen: the gates passed
// are the ones hidden before the first shown one. Hidden once the chain is flown.
class GateCounter : public Behaviour {
public:
    void DeclareSceneRefs(SceneRefs& refs) const override;
    Ref<GameObject> counter;  // the pill that holds the text
    Ref<Text> counterText;
    Ref<ParticleSystem> passBurst;  // moved to the gate just passed and played
    std::string caption = "GATE";

    void LateUpdate() override;

private:
    int passed_ = -1;  // gates passed when last seen; -1 before the first look
    Ref<GameObject> lastGate_;
};
