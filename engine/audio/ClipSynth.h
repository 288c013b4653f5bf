#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

// Oscillator shapes. Square and saw are left unfiltered; run LowPass over them when they sound harsh.
enum class Wave { Sine, Triangle, Square, Saw };

// Attack-decay-sustain-release shape of one note, in seconds and levels 0..1. The release ends exactly at
// the note's end, so every note starts and finishes at silence and never clicks.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.01f;
    // When set, the decay is a time constant: the level falls toward sustain as exp(-t / decay), the way a
    // struck bell or string fades, instead of a straight line reaching it after `decay` seconds.
    bool exponentialDecay = false;

    float Level(double t, double duration) const;

    static Envelope Constant() { return {0.0f, 0.0f, 1.0f, 0.0f, false}; }
    // A struck note: fast attack, then an exponential fade with the given time constant.
    static Envelope Pluck(float decay, float attack = 0.003f) { return {attack, decay, 0.0f, 0.01f, true}; }
};

// Builds a clip from a few synthesis steps that add into one mono buffer. Every step is deterministic
// (the noise comes from a seeded generator of its own), so a recipe always yields the same samples.
class ClipSynth {
public:
    static constexpr int kDefaultSampleRate = 44100;

    ClipSynth(double seconds, int sampleRate = kDefaultSampleRate, std::uint32_t noiseSeed = 0x2424u);

    // A tone from `start` for `duration` seconds whose frequency glides from `fromHz` to `toHz` along an
    // exponential curve (even steps in pitch). The phase starts at zero.
    ClipSynth& Tone(Wave wave, double start, double duration, double fromHz, double toHz, float amplitude,
                    const Envelope& envelope);
    ClipSynth& Note(Wave wave, double start, double duration, double hz, float amplitude,
                    const Envelope& envelope) {
        return Tone(wave, start, duration, hz, hz, amplitude, envelope);
    }
    // White noise through a one-pole low-pass whose cutoff glides from `fromHz` to `toHz`.
    ClipSynth& Noise(double start, double duration, float amplitude, const Envelope& envelope, double fromHz,
                     double toHz);

    // Whole-buffer filters and modulation.
    ClipSynth& LowPass(double cutoffHz);
    ClipSynth& HighPass(double cutoffHz);
    ClipSynth& Tremolo(double hz, float depth);  // depth 0..1: how far the level dips at the trough
    ClipSynth& Normalize(float peak);            // scales so the loudest sample is `peak` (silence stays)

    // One-shot clip of the buffer as it is.
    AudioClipPtr Build(std::string name) const;
    // A loop whose length is the buffer less `crossfadeSeconds`: the extra tail is faded into the head so
    // the seam is continuous, then the loop is turned to begin on a zero crossing, so it starts and ends
    // near silence and a source can start or stop it without a click.
    AudioClipPtr BuildLoop(std::string name, double crossfadeSeconds) const;

    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return buffer_; }

    static double MidiHz(int note) { return 440.0 * std::exp2((note - 69) / 12.0); }

private:
    std::size_t ToIndex(double seconds) const;
    float NextNoise();

    int sampleRate_;
    std::uint32_t noiseState_;
    std::vector<float> buffer_;
};
