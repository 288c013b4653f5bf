/*
 * Tests the audio engine from sources on objects down to the mixer, the clips, the sound recipes
 * and the output device. Source tests run on a headless runtime, where running frames moves
 * playback on; mixer tests move it by calling Mix or Advance themselves. Most use flat or simply
 * patterned clips at 1000 samples a second, so expected levels and times can be worked out by
 * hand. Gain changes ramp in over one mixed block, so tests that check a new level mix one block
 * first and read the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "content/sounds/SoundRecipes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

// A flat clip is easy to read back from the mix: every output sample is level × gain.
AudioClipPtr FlatClip(std::string name, double seconds, float level = 0.5f, int rate = 1000) {
    // The sample count is seconds times rate, so 0.3 s at the default rate is 300 equal samples.
    return std::make_shared<const AudioClip>(
        std::move(name), rate, std::vector<float>(static_cast<std::size_t>(seconds * rate), level));
}

// Output is interleaved stereo, two floats a frame, so frame n starts at index 2 × n. Mixing also
// moves the voices on by that many frames.
std::vector<float> MixFrames(AudioMixer& mixer, std::size_t frames) {
    std::vector<float> out(frames * 2);
    mixer.Mix(out);
    return out;
}

// The runtime must stay the first member: members are initialised in declaration order, and the
// speaker, its source and the mixer reference are all obtained from it.
class AudioSourceTest : public ::testing::Test {
protected:
    Runtime runtime;  // headless: playback follows the frames the test runs
    GameObject* speaker = runtime.CreateObject("speaker");
    AudioSource* source = speaker->AddComponent<AudioSource>();
    AudioMixer& mixer = runtime.Get<AudioSystem>().mixer();
    AudioClipPtr oneSecond = FlatClip("one second", 1.0);
};

}  // namespace

TEST_F(AudioSourceTest, HeadlessRuntimeIsSilent) {
    EXPECT_FALSE(runtime.Get<AudioSystem>().hasDevice());
}

TEST_F(AudioSourceTest, NonLoopingClipEndsAfterItsLength) {
    source->SetClip(oneSecond);
    source->Play();
    runtime.RunFor(0.9);
    EXPECT_TRUE(source->isPlaying());
    // The tolerance leaves room for playback moving in whole frames of 1/60 s, about 0.017 s.
    EXPECT_NEAR(source->time(), 0.9, 0.02);
    // This brings the total to 1.05 s, just past the clip's end; the finished voice must also
    // leave the mixer, not merely fall silent.
    runtime.RunFor(0.15);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingPastItsLength) {
    source->SetClip(oneSecond);
    source->SetLoop(true);
    source->Play();
    runtime.RunFor(2.5);
    EXPECT_TRUE(source->isPlaying());
    // The time is the position within the current pass, so 2.5 s into a one-second loop reads 0.5.
    EXPECT_NEAR(source->time(), 0.5, 0.02);
    // Turning the loop off lets the current pass finish.
    source->SetLoop(false);
    // About half a second of the pass is left, so 0.6 s is enough to end it.
    runtime.RunFor(0.6);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ANewClipReplacesThePlayingOne) {
    AudioClipPtr alarm = FlatClip("alarm", 1.0), click = FlatClip("click", 0.1);
    source->SetClip(alarm);
    source->SetLoop(true);
    source->Play();
    runtime.RunFor(0.5);

    source->SetClip(alarm);  // the same clip again changes nothing
    EXPECT_TRUE(source->isPlaying());

    // The way the sound player switches sounds: none, the new clip, its looping, play.
    source->SetClip(nullptr);
    // Clearing the clip stops its voice at once, before any frame runs.
    EXPECT_FALSE(source->isPlaying());
    source->SetClip(click);
    source->SetLoop(false);
    source->Play();
    // A count of one shows that the alarm's voice is gone, not mixed in under the click.
    EXPECT_EQ(mixer.voiceCount(), 1u);
    EXPECT_NEAR(source->time(), 0.0, 1e-9);
    // Twice the click's 0.1 s, so a loop flag carried over from the alarm would show as a source
    // still playing.
    runtime.RunFor(0.2);
    EXPECT_FALSE(source->isPlaying()) << "the click must not loop on as the alarm did";
}

TEST_F(AudioSourceTest, PlayRestartsAndStopSilencesEverything) {
    source->SetClip(oneSecond);
    source->Play();
    runtime.RunFor(0.5);
    // Playing again rewinds to the start and replaces the old voice, so the count stays at one.
    source->Play();
    EXPECT_NEAR(source->time(), 0.0, 1e-9);
    EXPECT_EQ(mixer.voiceCount(), 1u);

    // The source now has two voices, its clip and a one-shot; one Stop must end both.
    source->PlayOneShot(FlatClip("star", 1.0));
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(mixer.voiceCount(), 0u);
    source->Stop();  // stopping a silent source is harmless
}

TEST_F(AudioSourceTest, OneShotEndsOnItsOwnOverTheLoop) {
    source->SetClip(oneSecond);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(FlatClip("coin", 0.3), 0.5f);
    EXPECT_EQ(mixer.voiceCount(), 2u);
    // Long enough for the 0.3 s coin to end while the loop goes on.
    runtime.RunFor(0.4);
    EXPECT_EQ(mixer.voiceCount(), 1u);
    EXPECT_TRUE(source->isPlaying());

    // With the clip cleared the loop is gone, so from here isPlaying can be true only because of
    // the new one-shot.
    source->SetClip(nullptr);
    source->PlayOneShot(FlatClip("coin", 0.3));
    EXPECT_TRUE(source->isPlaying()) << "a one-shot alone keeps the source playing";
    runtime.RunFor(0.4);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisabledOrHiddenSourceIsSilent) {
    GameObject* parent = runtime.CreateObject("plane");
    speaker->SetParent(parent);
    // The lambdas capture nothing, so they convert to plain function pointers; the source and the
    // parent are passed in instead.
    struct Case {
        const char* how;
        void (*silence)(AudioSource*, GameObject*);
        void (*restore)(AudioSource*, GameObject*);
    };
    const Case cases[] = {
        {"source disabled", [](AudioSource* s, GameObject*) { s->SetEnabled(false); },
         [](AudioSource* s, GameObject*) { s->SetEnabled(true); }},
        {"object hidden", [](AudioSource* s, GameObject*) { s->gameObject()->SetActive(false); },
         [](AudioSource* s, GameObject*) { s->gameObject()->SetActive(true); }},
        {"parent hidden", [](AudioSource*, GameObject* p) { p->SetActive(false); },
         [](AudioSource*, GameObject* p) { p->SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // The cases share one source, and the previous one left this flag true, so it is reset
        // before the check that a restored source stays stopped.
        source->playOnAwake = false;
        source->SetClip(oneSecond);
        source->SetLoop(true);
        source->Play();
        source->PlayOneShot(FlatClip("bang", 1.0));
        c.silence(source, parent);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_EQ(mixer.voiceCount(), 0u);
        // Requests made while silenced are dropped, not queued: after the restore below, nothing
        // plays.
        source->Play();
        source->PlayOneShot(oneSecond);
        EXPECT_EQ(mixer.voiceCount(), 0u) << "a silenced source does not start";

        c.restore(source, parent);
        EXPECT_FALSE(source->isPlaying()) << "without playOnAwake it stays stopped";
        // The source is silenced again so that the flag is already set when it comes back; it is
        // the return to an enabled, visible state that starts the clip.
        c.silence(source, parent);
        source->playOnAwake = true;
        c.restore(source, parent);
        EXPECT_TRUE(source->isPlaying()) << "with playOnAwake the clip starts again";
        source->Stop();
    }
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectIsShown) {
    GameObject* coin = runtime.CreateObject("coin");
    // Hidden before the source is added, so adding it and giving it a clip cannot start playback.
    // The flag is not set here: the test relies on playOnAwake being on by default.
    coin->SetActive(false);
    auto* chime = coin->AddComponent<AudioSource>();
    chime->SetClip(oneSecond);
    EXPECT_FALSE(chime->isPlaying());
    coin->SetActive(true);
    EXPECT_TRUE(chime->isPlaying());
}

TEST_F(AudioSourceTest, DetachedPlayOutlivesTheObject) {
    source->SetClip(FlatClip("coin", 0.5));
    // The voice no longer depends on its source: hiding the object would stop an ordinary voice,
    // and destroying it would leave no source to hold one.
    source->PlayDetached();
    speaker->SetActive(false);
    Destroy(speaker);
    runtime.RunFor(0.3);
    EXPECT_EQ(mixer.voiceCount(), 1u) << "the coin chime plays on after the coin is gone";
    // This makes 0.6 s in all, past the 0.5 s clip, so a detached voice still ends and leaves the
    // mixer by itself.
    runtime.RunFor(0.3);
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST_F(AudioSourceTest, VolumeIsAppliedInTheMix) {
    source->SetClip(oneSecond);  // level 0.5
    source->SetVolume(0.5f);
    source->Play();
    source->PlayOneShot(FlatClip("one-shot", 1.0), 0.4f);
    // The source's volume scales both voices, and the one-shot has its own 0.4 on top: 0.25 + 0.1
    // = 0.35.
    EXPECT_FLOAT_EQ(MixFrames(mixer, 64).back(), 0.5f * 0.5f + 0.5f * 0.5f * 0.4f);

    // A change is heard at once: it ramps in over one block, then holds.
    source->SetVolume(0.2f);
    // This block carries the ramp from the old volume to the new one, so its samples are thrown
    // away; the next holds steady at 0.1 + 0.04 = 0.14.
    MixFrames(mixer, 64);
    std::vector<float> held = MixFrames(mixer, 64);
    EXPECT_FLOAT_EQ(held.front(), 0.5f * 0.2f + 0.5f * 0.2f * 0.4f);
    EXPECT_FLOAT_EQ(held[0], held[1]) << "mono clips reach both channels alike";

    // Negative volumes and values that are not numbers both become zero, so neither can reach the
    // mix.
    source->SetVolume(-3.0f);
    EXPECT_EQ(source->volume(), 0.0f);
    source->SetVolume(std::nanf(""));
    EXPECT_EQ(source->volume(), 0.0f);
}

TEST(AudioMixer, PitchResamplesAndShortensTheClip) {
    AudioMixer mixer(1000);
    // A rising ramp read at twice its rate gives every other sample.
    std::vector<float> ramp(100);
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<float>(i) / 100.0f;
    auto clip = std::make_shared<const AudioClip>("ramp", 1000, ramp);
    // The settings are volume, pitch and loop, in that order.
    VoiceId voice = mixer.Play(clip, {1.0f, 2.0f, false});
    std::vector<float> out = MixFrames(mixer, 10);
    // At pitch 2, output frame 3 reads clip sample 6.
    EXPECT_NEAR(out[2 * 3], ramp[6], 1e-6);
    // Playback time is measured in the clip, not in output: 10 frames at pitch 2 cover 20 samples,
    // or 0.02 s.
    EXPECT_NEAR(*mixer.PlaybackTime(voice), 0.02, 1e-9);
    // Advancing 0.039 s at pitch 2 moves the clip by 0.078 s, to 0.098 s, just short of its end;
    // the next 0.002 s takes it to 0.102 s, past it.
    mixer.Advance(0.039);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.Advance(0.002);
    EXPECT_FALSE(mixer.IsPlaying(voice)) << "at pitch 2 a 0.1 s clip lasts 0.05 s";

    // Half pitch interpolates between neighbours.
    voice = mixer.Play(clip, {1.0f, 0.5f, false});
    out = MixFrames(mixer, 4);
    // Output frame 3 reads position 1.5, midway between samples 1 and 2.
    EXPECT_NEAR(out[2 * 3], (ramp[1] + ramp[2]) / 2.0f, 1e-6);
}

TEST(AudioMixer, LoopsWrapAndTheOutputIsClamped) {
    AudioMixer mixer(1000);
    std::vector<float> pattern{0.1f, 0.2f, 0.3f, 0.4f};
    mixer.Play(std::make_shared<const AudioClip>("pattern", 1000, pattern), {1.0f, 1.0f, true});
    // Ten frames over four samples wrap twice within one block, so the last frame reads the second
    // sample.
    std::vector<float> out = MixFrames(mixer, 10);
    for (std::size_t frame = 0; frame < 10; ++frame)
        EXPECT_FLOAT_EQ(out[2 * frame], pattern[frame % 4]);

    // The looping pattern would never end by itself and would add to the levels checked below.
    mixer.StopAll();
    mixer.Play(FlatClip("loud", 1.0, 0.8f), {});
    mixer.Play(FlatClip("loud", 1.0, 0.8f), {});
    std::vector<std::int16_t> pcm(8);
    mixer.Mix(std::span<std::int16_t>(pcm));
    EXPECT_EQ(pcm[0], 32767) << "two loud voices clip rather than wrap around";
    mixer.SetMasterVolume(0.25f);
    MixFrames(mixer, 4);  // the master change ramps in over one block
    // The sum of 1.6 is scaled to 0.4 by the master volume before clamping; clamping first would
    // give 0.25.
    EXPECT_FLOAT_EQ(MixFrames(mixer, 4)[0], 0.4f);
}

TEST(AudioMixer, BadInputPlaysNothingAndNeverCrashes) {
    AudioMixer mixer(1000);
    // Zero is the id that means no voice was started, for a null clip and for an empty one.
    EXPECT_EQ(mixer.Play(nullptr, {}), 0u);
    EXPECT_EQ(mixer.Play(std::make_shared<const AudioClip>("empty", 1000, std::vector<float>{}), {}), 0u);
    VoiceId voice = mixer.Play(FlatClip("c", 1.0), {std::nanf(""), std::nanf(""), false});
    EXPECT_FLOAT_EQ(MixFrames(mixer, 4)[0], 0.0f) << "a volume that is not a number is silence";
    mixer.SetPitch(voice, -5.0f);  // clamped to 0: the voice holds still
    // Ten seconds is far beyond the one-second clip, so the voice survives only because it does
    // not move at all.
    mixer.Advance(10.0);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    // Stopping a voice twice, or using an id that was never given out, must do nothing; a stopped
    // voice has no playback time.
    mixer.Stop(voice);
    mixer.Stop(voice);
    mixer.Stop(12345);
    mixer.SetVolume(12345, 1.0f);
    EXPECT_FALSE(mixer.PlaybackTime(voice).has_value());
    MixFrames(mixer, 0);
    // Constructors refuse bad input by throwing instead: a zero rate, or a sample that is not a
    // number.
    EXPECT_THROW(AudioMixer(0), std::invalid_argument);
    EXPECT_THROW(AudioClip("bad rate", 0, {0.0f}), std::invalid_argument);
    EXPECT_THROW(AudioClip("nan", 1000, {0.0f, std::nanf("")}), std::invalid_argument);
}

TEST(SoundRecipes, EveryClipIsAudibleAndWithinRange) {
    for (const SoundRecipes::Recipe& recipe : SoundRecipes::All()) {
        SCOPED_TRACE(recipe.name);
        AudioClipPtr clip = SoundRecipes::Make(recipe.name);
        // An assertion, not an expectation, so that a null clip ends the test before it is read
        // below.
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), recipe.name);
        EXPECT_GT(clip->length(), 0.02);
        EXPECT_LT(clip->length(), 10.0);
        EXPECT_LE(clip->Peak(), 1.0f);
        EXPECT_GT(clip->Peak(), 0.1f);
        const std::vector<float>& s = clip->samples();
        EXPECT_LT(std::abs(s.back()), 0.02f) << "ends in silence, not a click";
        if (recipe.loops) {
            EXPECT_LT(std::abs(s.front()), 0.02f);
            // The seam is no bigger a step than the clip takes anywhere else.
            float largestStep = 0.0f;
            for (std::size_t i = 1; i < s.size(); ++i)
                largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
            EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
        }
    }
    // The loop above checks seams only for recipes already marked as looping, so these names are
    // listed here to catch one that loses its mark.
    for (const char* loop : {"alarm", "waterSpray", "helpVoice", "menuMusic", "engine"}) {
        auto recipe = std::find_if(SoundRecipes::All().begin(), SoundRecipes::All().end(),
                                   [&](const SoundRecipes::Recipe& r) { return r.name == loop; });
        ASSERT_NE(recipe, SoundRecipes::All().end()) << loop;
        EXPECT_TRUE(recipe->loops) << loop;
    }
}

TEST(SoundRecipes, SynthesisIsDeterministicAndNamesAreChecked) {
    // Two separate builds must match sample for sample, whereas the next line compares pointers to
    // show that Get hands back the same clip.
    EXPECT_EQ(SoundRecipes::Make("explosion")->samples(), SoundRecipes::Make("explosion")->samples());
    EXPECT_EQ(SoundRecipes::Get("coin"), SoundRecipes::Get("coin")) << "made once, then shared";
    try {
        SoundRecipes::Make("kazoo");
        FAIL() << "an unknown sound must be refused";
    } catch (const std::invalid_argument& e) {
        // The message must name the refused sound and also a known one, so the caller can see what
        // would have been accepted.
        EXPECT_NE(std::string(e.what()).find("kazoo"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("menuMusic"), std::string::npos);
    }
}

// A deferred clip is made once, by whichever thread first reads it, and only then: playing it reads it.
TEST(AudioClip, DeferredClipIsMadeOnceWhenFirstPlayed) {
    // Atomic because the clip may be made on any of the reader threads below.
    std::atomic<int> made{0};
    AudioClipPtr clip = AudioClip::Deferred("beep", [&made] {
        ++made;
        return std::make_shared<const AudioClip>("beep", 8000, std::vector<float>(800, 0.25f));
    });
    EXPECT_EQ(clip->name(), "beep");
    EXPECT_FALSE(clip->IsMade());
    EXPECT_EQ(made.load(), 0) << "naming a clip or handing it to a source makes nothing";

    // Four threads race to be the first reader; each must see the finished clip of 800 samples,
    // and the count checked afterwards shows that only one made it.
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i)
        readers.emplace_back([&clip] { EXPECT_EQ(clip->frameCount(), 800u); });
    for (std::thread& reader : readers)
        reader.join();
    AudioMixer mixer(8000);
    EXPECT_NE(mixer.Play(clip, {}), 0u);
    EXPECT_TRUE(clip->IsMade());
    EXPECT_EQ(made.load(), 1);
    // 800 samples at 8000 a second last 0.1 s.
    EXPECT_DOUBLE_EQ(clip->length(), 0.1);
}

TEST(AudioSystem, DeviceWhenOneOpensSilentOtherwise) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // The value is copied because setenv may invalidate the pointer; afterwards the pointer only
    // tells whether the variable was set.
    std::string saved = before ? before : "";
    {
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        // The capture must exist before the audio system, whose constructor logs the warning.
        LogCapture log;
        AudioSystem audio(AudioOutput::Device);
        EXPECT_FALSE(audio.hasDevice());
        EXPECT_STREQ(audio.backend().name(), "headless");
        std::vector<LogLine> lines = log.Lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const LogLine& line) {
            return line.level == LogLevel::Warning && line.text.find("no audio device") != std::string::npos;
        }));
    }
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        AudioSystem audio(AudioOutput::Device);
        // The dummy driver may not be available, so the checks that need a device run only if one
        // opened.
        if (audio.hasDevice()) {
            EXPECT_GT(audio.mixer().outputRate(), 0);
            // The device thread mixes while this thread changes the voices.
            VoiceId hum = audio.mixer().Play(SoundRecipes::Get("engine"), {0.5f, 1.0f, true});
            // The short sleeps give the device thread time to mix between changes, while the pitch
            // climbs from 0.8 to 1.18.
            for (int i = 0; i < 20; ++i) {
                audio.mixer().SetPitch(hum, 0.8f + 0.02f * static_cast<float>(i));
                audio.mixer().Play(SoundRecipes::Get("click"), {});
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            audio.Open(AudioOutput::Silent);  // voices carry over to the silent clock
            EXPECT_FALSE(audio.hasDevice());
            EXPECT_TRUE(audio.mixer().IsPlaying(hum));
        }
    }
    // The environment belongs to the whole process, so it is put back for later tests, including
    // the case where the variable was not set.
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}
