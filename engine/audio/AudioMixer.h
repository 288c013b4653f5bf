#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"

// Names one playing voice of the mixer. 0 never names a voice.
using VoiceId = std::uint64_t;

struct VoiceSettings {
    float volume = 1.0f;  // 0..1
    float pitch =
        1.0f;  // playback rate: 2 sounds an octave up and ends twice as soon; 0 holds the voice still
    bool loop = false;
};

// Plays clips as voices and mixes them to interleaved stereo. Every call is thread-safe: the game changes
// voices on the main thread while the audio device's thread pulls mixed frames. Out-of-range volumes and
// pitches are clamped (volume 0..1, pitch 0..4; a value that is not a number reads as the default).
class AudioMixer {
public:
    static constexpr int kDefaultOutputRate = 48000;
    static constexpr float kMaxPitch = 4.0f;

    explicit AudioMixer(int outputRate = kDefaultOutputRate);

    // The device decides its rate when it opens; voices keep their place when it changes.
    void SetOutputRate(int framesPerSecond);
    int outputRate() const;
    void SetMasterVolume(float volume);
    float masterVolume() const;

    // Starts a voice at the clip's beginning. A null or empty clip plays nothing and gives 0.
    VoiceId Play(AudioClipPtr clip, const VoiceSettings& settings);
    void Stop(VoiceId voice);  // an ended or unknown voice is ignored
    void StopAll();
    void SetVolume(VoiceId voice, float volume);
    void SetPitch(VoiceId voice, float pitch);
    void SetLoop(VoiceId voice, bool loop);

    // True from Play until the voice is stopped or, not looping, runs past its clip's end.
    bool IsPlaying(VoiceId voice) const;
    // Seconds into the clip, empty once the voice has ended.
    std::optional<double> PlaybackTime(VoiceId voice) const;
    std::size_t voiceCount() const;

    // Mixes the next frames into `interleavedStereo` (left, right, ...), overwriting it, and moves the
    // voices on. Output is clamped to [-1, 1].
    void Mix(std::span<float> interleavedStereo);
    void Mix(std::span<std::int16_t> interleavedStereo);
    // Moves every voice on by `seconds` of playback without producing sound: the clock of a silent run.
    void Advance(double seconds);

private:
    struct Voice {
        VoiceId id;
        AudioClipPtr clip;
        double position;  // in clip frames
        float volume;
        float pitch;
        bool loop;
        float appliedGain;  // gain at the end of the last mixed block; changes ramp over one block
    };

    Voice* FindLocked(VoiceId voice);
    const Voice* FindLocked(VoiceId voice) const;
    // Moves the voice on by `frames` of its clip; false once it has ended.
    static bool MoveOn(Voice& voice, double frames);
    void MixLocked(std::span<float> interleavedStereo);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<float> scratch_;  // float mix for the int16 output
    VoiceId nextId_ = 1;
    int outputRate_;
    float masterVolume_ = 1.0f;
};
