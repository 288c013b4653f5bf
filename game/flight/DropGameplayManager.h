#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Button;
class GameObject;
class SceneRefs;
class VirtualCamera;

// On the checkpoint-gameplay plane of a drop checkpoint: the drop control lets a cargo box fall on
// parachutes, framed by its own camera; hiding the plane puts everything back.
class DropGameplayManager : public Behaviour {
public:
    void DeclareSceneRefs(SceneRefs& refs) const override;
    Ref<VirtualCamera> cam;  // priority 15 while the box drops, 0 otherwise
    Ref<GameObject> box;     // its tween plays the fall
    std::vector<Ref<GameObject>> parachutes;
    Ref<Button> endGameButton;

    void OnDisable() override;

    void DropBox();
};
