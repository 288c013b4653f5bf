#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

class AudioSource;

// Sets the sources on its own object to the stored sound volume once, when it starts. A plane's own
// engine sound is left alone: the flight package drives it.
class MainGameSoundHandler : public Behaviour {
public:
    std::vector<AudioSource*> sourceArray;

    void Start() override;
};
