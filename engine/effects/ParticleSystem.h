#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/effects/Particle.h"
#include "engine/effects/ParticleShape.h"
#include "engine/effects/SimulationSpace.h"

// Emits and moves particles, headless: the simulation runs in LateUpdate (after the emitter has moved
// this frame) and the renderer only reads the live particles. The start values are read at each birth,
// so changing one (a fire's start size) shows in the particles born from then on.
class ParticleSystem : public Behaviour {
public:
    float duration = 5.0f;  // one cycle of emission; a system that does not loop stops after it
    bool looping = true;
    bool playOnAwake = true;  // plays each time its object is shown
    float startLifetime = 2.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    glm::vec4 startColor{1.0f};
    float gravityModifier = 0.0f;  // times the world's gravity (9.81 down)
    float emissionRate = 10.0f;    // particles a second
    int maxParticles = 1000;       // births are skipped while this many are alive
    ParticleShape shape = ParticleShape::Cone;
    float coneAngle = 25.0f;           // degrees from the axis
    float radius = 0.5f;               // of the cone's base disc or of the sphere
    glm::vec3 axis{0.0f, 1.0f, 0.0f};  // local; up, the way fire and smoke go
    SimulationSpace simulationSpace = SimulationSpace::Local;
    float endSizeScale = 1.0f;  // size at the end of a life, over the size at birth
    float endAlpha = 1.0f;      // alpha at the end of a life, over the alpha at birth
    bool additive = false;      // drawn as light (fire, glows) rather than blended (smoke, water)
    bool useUnscaledTime = false;
    uint32_t randomSeed = 1;  // its own stream, so effects never disturb the game's random numbers

    void Play();
    // Stops emitting; the live particles play out their lives unless cleared.
    void Stop(bool clear = false);
    void Clear();
    // A burst, now, whether playing or not (still capped by maxParticles).
    void Emit(int count);
    // Advances by the given seconds as a frame would (also for warming up an effect before it is seen).
    void Simulate(float seconds);

    // True from Play until Stop, or until a system that does not loop has emitted its cycle and its
    // last particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const;
    size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    glm::vec3 WorldPosition(const Particle& particle) const;

    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Spawn();
    float Random01();
    glm::vec3 RandomUnitVector();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0.0f;
    double emitDebt_ = 0.0;
    uint32_t rngState_ = 0;
};
