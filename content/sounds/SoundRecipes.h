#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

// The game's sounds. It ships no sound files: each clip is synthesised at start-up from a short recipe.
// Names: "click", "checkpoint", "alarm", "levelComplete", "levelFail", "star", "explosion",
// "engineExplode", "waterSpray", "helpVoice", "coin", "menuMusic", "engine".
class SoundRecipes {
public:
    struct Recipe {
        std::string name;
        bool loops;  // made to repeat seamlessly: "alarm", "waterSpray", "helpVoice", "menuMusic", "engine"
    };
    static const std::vector<Recipe>& All();
    static bool Has(std::string_view name);

    // Synthesises a fresh clip. Throws std::invalid_argument naming the known sounds for an unknown name.
    static AudioClipPtr Make(std::string_view name);
    // The clip for the whole process (thread-safe), for sharing between scenes: synthesised the first
    // time it is played, so the launch does not wait for thirteen sounds it may never play.
    static AudioClipPtr Get(std::string_view name);
};
