#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Button;
class GameObject;
class SceneRefs;

// On a checkpoint-gameplay plane, which carries one end button per gameplay (release the cargo, release
// the water): when the plane is shown, the checkpoint that showed it binds its gameplay's button, and
// this shows only that button and what goes with it (the cargo box under a drop plane), back where it
// started.
class GameplayButtonChooser : public Behaviour {
public:
    struct Option {
        Ref<Button> button;
        std::vector<Ref<GameObject>> shownWith;
    };
    std::vector<Option> options;

    void DeclareSceneRefs(SceneRefs& refs) const override;

    void OnEnable() override { choosePending_ = true; }
    void LateUpdate() override;

private:
    bool choosePending_ = false;
};
