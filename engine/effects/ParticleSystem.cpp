/*
 * Simulates particles on the CPU: LateUpdate hands the frame's seconds to Simulate, which ages and
 * moves the living, removes the expired and then spawns the births that are due. Spawn turns
 * random draws into a start position and velocity in the chosen simulation space. Stopping ends
 * only the births, as the living are moved before playing_ is checked. The random stream runs on
 * across Play and Clear, so a replay differs from the first showing.
 */
#include "engine/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {
constexpr float kGravity = 9.81f;
constexpr float kTwoPi = 6.28318530718f;

// Two unit vectors across `axis`, so a cone can be laid around it.
void Across(const glm::vec3& axis, glm::vec3& u, glm::vec3& v) {
    // The helper must not lie along the axis, or the cross product vanishes. For axis (0, 1, 0) it
    // is +X, giving u = (0, 0, 1) and v = (1, 0, 0).
    const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    u = glm::normalize(glm::cross(helper, axis));
    v = glm::cross(axis, u);
}
}  // namespace

float ParticleSystem::Random01() {
    // Xorshift can never leave or reach zero, so zero marks a stream not yet seeded. Seeding waits
    // for the first draw; a randomSeed changed after that has no effect.
    if (rngState_ == 0) rngState_ = randomSeed ? randomSeed : 0x9E3779B9u;
    // xorshift32: tiny, fast and the same on every platform.
    rngState_ ^= rngState_ << 13;
    rngState_ ^= rngState_ >> 17;
    rngState_ ^= rngState_ << 5;
    // The top 24 bits fit a float exactly, so the result can be 0 but never rounds up to 1.
    return static_cast<float>(rngState_ >> 8) / static_cast<float>(1u << 24);
}

glm::vec3 ParticleSystem::RandomUnitVector() {
    // Bands of equal height on a sphere have equal area, so an even z spreads directions evenly
    // instead of crowding the poles.
    const float z = Random01() * 2.0f - 1.0f;
    const float a = Random01() * kTwoPi;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

void ParticleSystem::Play() {
    // A call while already playing leaves the cycle and the owed births as they are.
    if (!playing_) {
        cycleTime_ = 0.0f;
        emitDebt_ = 0.0;
    }
    playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
}

bool ParticleSystem::isEmitting() const {
    return playing_ && (looping || cycleTime_ < duration);
}

void ParticleSystem::Start() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    // The first play waits for Start, so settings made just after adding the component count; each
    // later showing replays from scratch.
    if (!playOnAwake || !started()) return;
    Clear();
    // Without this Play would take the system as already running and keep the old cycle time.
    playing_ = false;
    Play();
}

void ParticleSystem::LateUpdate() {
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i)
        Spawn();
}

void ParticleSystem::Spawn() {
    const float l = glm::length(axis);
    const glm::vec3 a = l > 1e-6f ? axis / l : glm::vec3(0, 1, 0);
    glm::vec3 origin(0.0f);
    glm::vec3 direction = a;
    if (shape == ParticleShape::Cone) {
        glm::vec3 u, v;
        Across(a, u, v);
        const float angle = Random01() * kTwoPi;
        // A draw of 0.25 gives half the radius, which encloses a quarter of the area.
        const float reach = radius * std::sqrt(Random01());  // even over the disc
        origin = (u * std::cos(angle) + v * std::sin(angle)) * reach;
        // Even over the cone's cap: cos(theta) uniform between cos(coneAngle) and 1.
        const float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
        // A coneAngle of 0 makes this 1, straight along the axis; 180 allows every direction.
        const float cosTheta = 1.0f - Random01() * (1.0f - cosMax);
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float turn = Random01() * kTwoPi;
        direction = a * cosTheta + (u * std::cos(turn) + v * std::sin(turn)) * sinTheta;
    } else {
        direction = RandomUnitVector();
        // Volume grows with the cube of the radius, so a draw of 0.125 gives half the radius.
        origin = direction * radius * std::cbrt(Random01());
    }

    Particle p;
    p.velocity = direction * startSpeed;
    p.position = origin;
    if (simulationSpace == SimulationSpace::World) {
        const Transform& t = gameObject()->transform;
        // The position takes the object's scale as well, the velocity only its rotation, so
        // scaling the object widens the birth area without changing the speed.
        p.position = t.TransformPoint(origin);
        p.velocity = t.TransformDirection(p.velocity);
    }
    p.startColor = p.color = startColor;
    p.startSize = p.size = startSize;
    // Keeps the division by lifetime in Simulate away from zero.
    p.lifetime = std::max(startLifetime, 1e-4f);
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    glm::vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    // Turned into the object's space, so particles still fall down the world when the object is
    // tilted.
    if (simulationSpace == SimulationSpace::Local)
        gravity = gameObject()->transform.InverseTransformDirection(gravity);

    // Age and move the living, then let the ones past their lifetime go.
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // A start size of 2 with an endSizeScale of 0.5 is 1.5 at half the lifetime.
        p.size = p.startSize * (1.0f + (endSizeScale - 1.0f) * life);
        p.color = p.startColor;
        p.color.a *= 1.0f + (endAlpha - 1.0f) * life;
    }
    // Comes before the births, so the dead free their room under maxParticles in the same step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) return;
    float emitting = seconds;
    // With a duration of 5 and 4.9 already run, a step of 0.25 emits for only 0.1 seconds.
    if (!looping) emitting = std::clamp(duration - cycleTime_, 0.0f, seconds);
    cycleTime_ += seconds;
    if (looping && duration > 0.0f) cycleTime_ = std::fmod(cycleTime_, duration);

    emitDebt_ += std::max(emissionRate, 0.0f) * emitting;
    // The fraction carries over: at 10 a second and steps of 0.016, the seventh step reaches 1.12,
    // bears one and keeps 0.12. The small addition stops rounding from delaying a birth that is
    // due.
    const int births = static_cast<int>(std::floor(emitDebt_ + 1e-6));
    emitDebt_ = std::max(0.0, emitDebt_ - births);
    // Births over the cap are lost, not owed: a capped fire does not flare up when room frees.
    Emit(births);

    if (!looping && cycleTime_ >= duration && particles_.empty()) playing_ = false;
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
    if (simulationSpace == SimulationSpace::World) return particle.position;
    return gameObject()->transform.TransformPoint(particle.position);
}
