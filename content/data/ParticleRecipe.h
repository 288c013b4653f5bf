#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "engine/effects/ParticleShape.h"
#include "engine/effects/SimulationSpace.h"

class ParticleSystem;

// The look of one particle effect from effects.json. Only the values the file gives are set; the rest
// keep the particle system's own defaults.
struct ParticleRecipe {
    std::optional<float> duration;
    std::optional<bool> looping;
    std::optional<bool> playOnAwake;
    std::optional<float> startLifetime;
    std::optional<float> startSpeed;
    std::optional<float> startSize;
    std::optional<glm::vec4> startColor;
    std::optional<float> gravityModifier;
    std::optional<float> emissionRate;
    std::optional<int> maxParticles;
    std::optional<ParticleShape> shape;
    std::optional<float> coneAngle;
    std::optional<float> radius;
    std::optional<glm::vec3> axis;
    std::optional<SimulationSpace> simulationSpace;
    std::optional<float> endSizeScale;
    std::optional<float> endAlpha;
    std::optional<bool> additive;

    void ApplyTo(ParticleSystem& system) const;
};
