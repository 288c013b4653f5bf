#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Button;

// On a checkpoint-gameplay plane, which carries one end button per gameplay (release the cargo, release
// the water): when the plane is shown, the checkpoint that showed it binds its gameplay's button, and
// this hides the others, so the player sees only the button of the gameplay at hand.
class GameplayButtonChooser : public Behaviour {
public:
    std::vector<Ref<Button>> buttons;

    void OnEnable() override { choosePending_ = true; }
    void LateUpdate() override;

private:
    bool choosePending_ = false;
};
