#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

// A label that shows the text of the level being flown (its name, its mission): the scene holds every
// level, and the game picks one when it starts.
class PerLevelText : public Behaviour {
public:
    std::vector<std::string> texts;  // per level index

    void Start() override;
};
