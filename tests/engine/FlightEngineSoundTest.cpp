/*
 * Checks an engine note that loops on a plane, grows with throttle and speed, fades once the
 * flight controller is switched off, and can be played through an AudioSource handed to it. The
 * fixture stands one plane on the runway and adds the sound to it. Each test then runs the runtime
 * for a while and compares the source's pitch and volume with the limits set on the sound.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/flight/PlaneEngineSound.h"
#include "tests/engine/FlightTestScene.h"

namespace {

class FlightEngineSoundTest : public ::testing::Test, public FlightTestScene {
protected:
    // Base classes are built before members, so the runtime and ground exist when the plane is
    // made, and the plane exists when the sound is added. Keep this order.
    FlightController* plane = MakePlane();
    PlaneEngineSound* sound = AddEngineSound(plane->gameObject());
    AudioSource* source() const { return sound->source.get(); }

    // A plain hum stands in for the game's engine note, wired before the plane wakes.
    PlaneEngineSound* AddEngineSound(GameObject* object) {
        // Awake waits until this scope closes on return, when engineClip is already set.
        Runtime::BuildScope scope(runtime);
        auto* added = object->AddComponent<PlaneEngineSound>();
        added->engineClip = ClipSynth(0.5)
                                .Note(Wave::Sine, 0.0, 0.5, 60.0, 0.5f, Envelope::Constant())
                                .BuildLoop("engine", 0.0);
        return added;
    }
};

}  // namespace

TEST_F(FlightEngineSoundTest, LoopsTheEngineClipAtIdleNote) {
    runtime.RunFor(1.0);
    ASSERT_NE(source(), nullptr);
    EXPECT_EQ(source()->gameObject(), plane->gameObject());
    ASSERT_TRUE(source()->clip());
    EXPECT_EQ(source()->clip()->name(), "engine");
    EXPECT_TRUE(source()->loop());
    EXPECT_TRUE(source()->isPlaying());
    EXPECT_NEAR(source()->pitch(), sound->minPitch, 0.01f);
    EXPECT_NEAR(source()->volume(), sound->minVolume, 0.01f);
}

TEST_F(FlightEngineSoundTest, NoteRisesWithThrottleAndSpeedAndDiesWithTheEngine) {
    runtime.RunFor(0.5);
    float idlePitch = source()->pitch();
    plane->throttle = 1.0f;
    runtime.RunFor(1.0);
    float throttled = source()->pitch();
    EXPECT_GT(throttled, idlePitch + 0.3f);
    EXPECT_GT(source()->volume(), sound->minVolume + 0.3f);
    runtime.RunFor(3.0);  // speed adds its share on top
    EXPECT_GT(source()->pitch(), throttled);
    EXPECT_LE(source()->pitch(), sound->maxPitch);

    plane->SetEnabled(false);  // a crash switches the controller off
    // The controller is off but time keeps running, which leaves the note three seconds to fade
    // instead of having to stop at once.
    runtime.RunFor(3.0);
    EXPECT_LT(source()->volume(), 0.01f);
}

TEST_F(FlightEngineSoundTest, PlaysThroughAGivenSourceScaledByTheSoundSetting) {
    GameObject* speaker = runtime.CreateObject("engine speaker");
    auto* given = speaker->AddComponent<AudioSource>();
    given->playOnAwake = false;
    PlaneEngineSound* quiet = nullptr;
    GameObject* second = nullptr;
    {
        Runtime::BuildScope scope(runtime);  // wired before it wakes, as a scene builder does
        second = MakePlane(1.0f, 0.0f, false, 50.0f)->gameObject();
        quiet = second->AddComponent<PlaneEngineSound>();
        quiet->engineClip = sound->engineClip;
        quiet->source = given;
        quiet->volumeScale = 0.5f;
    }
    runtime.RunFor(0.5);
    // With a source handed in, the sound must not add one of its own to the plane.
    EXPECT_TRUE(second->GetComponents<AudioSource>().empty());
    EXPECT_TRUE(given->isPlaying());
    // At idle the volume is minVolume, here halved by volumeScale.
    EXPECT_NEAR(given->volume(), quiet->minVolume * 0.5f, 0.01f);
}
