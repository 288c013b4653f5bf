#pragma once
#include "engine/core/Behaviour.h"

// Lines up the shown children of its object in a centred row, `spacing` canvas units apart (centre to
// centre), when it is shown and after every frame's updates: buttons moved from one container to another
// take their place in the row they join, in sibling order, even while the row was hidden.
class RowLayout : public Behaviour {
public:
    float spacing = 300.0f;

    void OnEnable() override;
    void LateUpdate() override;
    // Places the children now (a builder, or code that moved them and draws before the frame ends).
    void Arrange();
};
