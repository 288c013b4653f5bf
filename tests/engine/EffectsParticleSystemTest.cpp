/*
 * Runs particle systems for set times and checks births, deaths, motion, spawn shapes and the
 * playing, stopped and hidden states. Expected counts are rate times time, or rate times lifetime
 * once deaths balance births. Tests that follow single particles set the rate to zero and call
 * Emit, so the list holds just the births they asked for.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/effects/ParticleSystem.h"

namespace {

class EffectsParticleSystemTest : public ::testing::Test {
protected:
    Runtime rt;
    GameObject* emitter = GameObject::Create("fire");
    ParticleSystem* ps = emitter->AddComponent<ParticleSystem>();

    void SetUp() override {
        ps->emissionRate = 10.0f;
        // A lifetime longer than any run here makes the particle count equal the number of births,
        // unless a test shortens it.
        ps->startLifetime = 100.0f;
    }
};

TEST_F(EffectsParticleSystemTest, EmitsAtItsRateAndParticlesDieAfterTheirLifetime) {
    struct Case {
        float rate;
        float lifetime;
        double seconds;
        size_t alive;
    };
    // Examples: 7.5 * 2 s = 15 births, which needs the part births of single frames to add up, and
    // 10 * 0.5 s = 5 alive once the system is steady. The tolerance of 1 covers a birth or death
    // falling just to either side of the last frame.
    const Case cases[] = {
        {10.0f, 100.0f, 1.0, 10},                           // every birth still alive
        {10.0f, 100.0f, 2.5, 25}, {7.5f, 100.0f, 2.0, 15},  // fractions carried from frame to frame
        {10.0f, 0.5f, 3.0, 5},                              // steady state: rate times lifetime
        {0.0f, 1.0f, 2.0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << "/s for " << c.seconds << " s, life " << c.lifetime);
        // Passing true also removes the live particles, so the cases can share one system and
        // still start from zero.
        ps->Stop(true);
        ps->emissionRate = c.rate;
        ps->startLifetime = c.lifetime;
        ps->Play();
        rt.RunFor(c.seconds, 60);
        EXPECT_NEAR(static_cast<double>(ps->particleCount()), static_cast<double>(c.alive), 1.0);
    }
}

TEST_F(EffectsParticleSystemTest, StopEndsEmissionAndTheLiveOnesPlayOut) {
    ps->startLifetime = 0.5f;
    rt.RunFor(1.0, 60);
    ASSERT_GT(ps->particleCount(), 0u);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 0u) << "stopping does not wipe the particles already flying";
    // 0.6 s exceeds the lifetime of 0.5 s, so even a particle born just before Stop has expired.
    rt.RunFor(0.6, 60);
    EXPECT_EQ(ps->particleCount(), 0u);
    ps->Play();
    rt.RunFor(0.3, 60);
    EXPECT_NEAR(static_cast<double>(ps->particleCount()), 3.0, 1.0);
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0u);
}

TEST_F(EffectsParticleSystemTest, NonLoopingSystemEndsWhenItsLastParticleDies) {
    ps->looping = false;
    ps->duration = 1.0f;
    ps->startLifetime = 0.5f;
    // Emission ends at 1.0 s, but particles born shortly before that live until about 1.5 s. The
    // check at 1.2 s therefore finds some alive, and the one at 1.7 s finds none.
    rt.RunFor(1.2, 60);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "still playing while particles remain";
    rt.RunFor(0.5, 60);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(EffectsParticleSystemTest, MaxParticlesCapsBirthsWithoutOwingThem) {
    ps->maxParticles = 4;
    ps->emissionRate = 100.0f;
    ps->startLifetime = 0.5f;
    // A rate of 100 would give about 40 births in 0.4 s, and none of the first four has reached
    // its 0.5 s lifetime yet.
    rt.RunFor(0.4, 60);
    EXPECT_EQ(ps->particleCount(), 4u);
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 4u);
    // The four die during the next 0.6 s. If the births refused at the cap had been saved up, they
    // would appear now and the count would not be zero.
    ps->emissionRate = 0.0f;
    rt.RunFor(0.6, 60);
    EXPECT_EQ(ps->particleCount(), 0u) << "no burst of the births skipped while capped";
}

TEST_F(EffectsParticleSystemTest, LocalParticlesRideAlongWorldOnesStayBehind) {
    GameObject* trailing = GameObject::Create("smoke");
    auto* world = trailing->AddComponent<ParticleSystem>();
    // Without speed or spawn radius a particle stays exactly where it was born, so a later
    // difference in x comes from the simulation space alone.
    for (ParticleSystem* s : {ps, world}) {
        s->emissionRate = 0.0f;
        s->startSpeed = 0.0f;
        s->radius = 0.0f;
        s->startLifetime = 10.0f;
    }
    world->simulationSpace = SimulationSpace::World;
    rt.RunFrames(1);
    ps->Emit(1);
    world->Emit(1);
    emitter->transform.localPosition = glm::vec3(50, 0, 0);
    trailing->transform.localPosition = glm::vec3(50, 0, 0);
    rt.RunFrames(1);
    EXPECT_NEAR(ps->WorldPosition(ps->particles()[0]).x, 50.0f, 1e-4f);
    EXPECT_NEAR(world->WorldPosition(world->particles()[0]).x, 0.0f, 1e-4f);
}

TEST_F(EffectsParticleSystemTest, GravityPullsAndSizeAndAlphaChangeOverALife) {
    ps->emissionRate = 0.0f;
    ps->startSpeed = 0.0f;
    ps->radius = 0.0f;
    ps->gravityModifier = 1.0f;
    ps->startLifetime = 2.0f;
    ps->startSize = 2.0f;
    ps->endSizeScale = 0.0f;
    ps->endAlpha = 0.0f;
    ps->Emit(1);
    // One second is half of the two-second life, so size falls from 2 to 1 and alpha from 1 to
    // 0.5. Gravity gives a speed of 9.81 and a drop of about 4.9; the drop has a wider tolerance
    // because motion is summed in frame-sized steps.
    rt.RunFor(1.0, 60);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.velocity.y, -9.81f, 0.01f);
    EXPECT_NEAR(p.position.y, -0.5f * 9.81f, 0.1f);
    EXPECT_NEAR(p.size, 1.0f, 0.01f);
    EXPECT_NEAR(p.color.a, 0.5f, 0.01f);
}

TEST_F(EffectsParticleSystemTest, ChangingTheStartSizeShowsInNewbornsOnly) {
    ps->startSize = 4.0f;
    rt.RunFor(0.5, 60);
    ps->startSize = 1.0f;  // a fire shrinking under the water spray
    rt.RunFor(0.5, 60);
    const auto& all = ps->particles();
    // The list runs from oldest to newest, and the long lifetime keeps the first particle alive,
    // so front was born at size 4 and back at size 1.
    EXPECT_FLOAT_EQ(all.front().size, 4.0f);
    EXPECT_FLOAT_EQ(all.back().size, 1.0f);
}

TEST_F(EffectsParticleSystemTest, ConeKeepsEveryDirectionWithinItsAngle) {
    ps->coneAngle = 20.0f;
    ps->axis = glm::vec3(0, 0, -3);  // any length: it is the direction that counts
    ps->Emit(200);
    for (const Particle& p : ps->particles()) {
        const float angle =
            glm::degrees(std::acos(glm::dot(glm::normalize(p.velocity), glm::vec3(0, 0, -1))));
        ASSERT_LE(angle, 20.01f);
        // No frame has run since Emit, so positions are still the birth spots. With the axis along
        // Z, the distance from it is the length of x and y.
        ASSERT_LE(glm::length(glm::vec2(p.position.x, p.position.y)), ps->radius + 1e-4f);
    }
    // The cone's particles must go first, or the sphere loop would check them too.
    ps->Stop(true);
    ps->shape = ParticleShape::Sphere;
    ps->Emit(200);
    for (const Particle& p : ps->particles())
        ASSERT_LE(glm::length(p.position), ps->radius + 1e-4f);
}

TEST_F(EffectsParticleSystemTest, HiddenOrPausedSystemsHoldAndShowingReplays) {
    rt.RunFor(1.0, 60);
    const size_t before = ps->particleCount();
    Time::timeScale = 0.0f;
    rt.RunFor(1.0, 60);
    EXPECT_EQ(ps->particleCount(), before) << "scaled time stands still";
    Time::timeScale = 1.0f;

    emitter->SetActive(false);
    rt.RunFor(1.0, 60);
    EXPECT_EQ(ps->particleCount(), before);
    emitter->SetActive(true);
    EXPECT_EQ(ps->particleCount(), 0u) << "shown again, a play-on-awake system starts afresh";
    EXPECT_TRUE(ps->isPlaying());

    ps->playOnAwake = false;
    ps->Stop();
    // With playOnAwake off, the same hiding and showing must leave a stopped system stopped.
    emitter->SetActive(false);
    emitter->SetActive(true);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(EffectsParticleSystemTest, SettingsMadeJustAfterAddingTheComponentCount) {
    auto* spray = GameObject::Create("waterSprayParticle")->AddComponent<ParticleSystem>();
    // The flag is cleared after AddComponent has returned, so it must still be honoured when the
    // first frame runs.
    spray->playOnAwake = false;
    rt.RunFor(1.0, 60);
    EXPECT_FALSE(spray->isPlaying());
    EXPECT_EQ(spray->particleCount(), 0u);
    spray->Play();
    rt.RunFor(1.0, 60);
    // No rate is set on this system, so the expected 10 rests on the component's default rate.
    EXPECT_NEAR(static_cast<double>(spray->particleCount()), 10.0, 1.0);
}

TEST_F(EffectsParticleSystemTest, SameSeedSameParticles) {
    GameObject* twin = GameObject::Create("twin");
    auto* other = twin->AddComponent<ParticleSystem>();
    other->emissionRate = ps->emissionRate;
    other->startLifetime = ps->startLifetime;
    rt.RunFor(1.0, 60);
    // An assertion that ends the test, because the loop below indexes both lists with the same i.
    // Neither system is given a seed, so the match relies on equal defaults.
    ASSERT_EQ(other->particleCount(), ps->particleCount());
    for (size_t i = 0; i < ps->particleCount(); ++i)
        EXPECT_EQ(other->particles()[i].velocity, ps->particles()[i].velocity);
}

}  // namespace
