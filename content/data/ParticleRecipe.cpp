/*
 * Lays a recipe's given values over a particle system and leaves the system's other values as they
 * were.
 */
#include "content/data/ParticleRecipe.h"

#include "engine/effects/ParticleSystem.h"

namespace {

// Both arguments must share exactly the same T, so a recipe field and its system field need one
// type. The test is for presence, not truth: a recipe that holds false or 0 still overwrites.
template <class T>
void Set(T& field, const std::optional<T>& value) {
    if (value) field = *value;
}

}  // namespace

void ParticleRecipe::ApplyTo(ParticleSystem& system) const {
    Set(system.duration, duration);
    Set(system.looping, looping);
    Set(system.playOnAwake, playOnAwake);
    Set(system.startLifetime, startLifetime);
    Set(system.startSpeed, startSpeed);
    Set(system.startSize, startSize);
    Set(system.startColor, startColor);
    Set(system.gravityModifier, gravityModifier);
    Set(system.emissionRate, emissionRate);
    Set(system.maxParticles, maxParticles);
    Set(system.shape, shape);
    Set(system.coneAngle, coneAngle);
    Set(system.radius, radius);
    Set(system.axis, axis);
    Set(system.simulationSpace, simulationSpace);
    Set(system.endSizeScale, endSizeScale);
    Set(system.endAlpha, endAlpha);
    Set(system.additive, additive);
}
