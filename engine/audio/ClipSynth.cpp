#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// One sine cycle, read with linear interpolation: far cheaper than std::sin per sample, and its error
// (below 1e-6) is well under what 16-bit output can show.
constexpr std::size_t kSineTableSize = 4096;

const std::array<float, kSineTableSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, kSineTableSize + 1> t{};
        for (std::size_t i = 0; i <= kSineTableSize; ++i)
            t[i] = static_cast<float>(std::sin(kTwoPi * static_cast<double>(i) / kSineTableSize));
        return t;
    }();
    return table;
}

float Sine(double phase) {  // phase in cycles, [0, 1)
    const auto& table = SineTable();
    double x = phase * kSineTableSize;
    auto index = std::min(static_cast<std::size_t>(x), kSineTableSize - 1);
    float fraction = static_cast<float>(x - static_cast<double>(index));
    return table[index] + (table[index + 1] - table[index]) * fraction;
}

// Envelope levels change slowly next to the samples, so they are worked out every kStride samples and
// drawn as straight lines in between.
class EnvelopeTrack {
public:
    static constexpr std::size_t kStride = 16;

    EnvelopeTrack(const Envelope& envelope, double duration, int sampleRate)
        : envelope_(envelope), duration_(duration), sampleRate_(sampleRate) {}

    float Next() {
        std::size_t offset = index_ % kStride;
        if (offset == 0) {
            from_ = envelope_.Level(static_cast<double>(index_) / sampleRate_, duration_);
            to_ = envelope_.Level(static_cast<double>(index_ + kStride) / sampleRate_, duration_);
        }
        ++index_;
        return from_ + (to_ - from_) * static_cast<float>(offset) / static_cast<float>(kStride);
    }

private:
    const Envelope& envelope_;
    double duration_;
    int sampleRate_;
    std::size_t index_ = 0;
    float from_ = 0.0f, to_ = 0.0f;
};

float Oscillator(Wave wave, double phase) {  // phase in cycles, [0, 1)
    switch (wave) {
        case Wave::Sine:
            return Sine(phase);
        case Wave::Triangle: {
            // Starts at zero and rises, like the sine.
            double p = phase + 0.25;
            if (p >= 1.0) p -= 1.0;
            return static_cast<float>(4.0 * std::abs(p - 0.5) - 1.0);
        }
        case Wave::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case Wave::Saw:
            return static_cast<float>(2.0 * phase - 1.0);
    }
    return 0.0f;
}

// Coefficient of a one-pole low-pass at `hz` for the given rate.
float OnePole(double hz, int sampleRate) {
    hz = std::clamp(hz, 1.0, sampleRate * 0.49);
    return static_cast<float>(1.0 - std::exp(-kTwoPi * hz / sampleRate));
}

}  // namespace

float Envelope::Level(double t, double duration) const {
    if (t < 0.0 || t > duration) return 0.0f;
    double level;
    if (t < attack) {
        level = t / attack;
    } else if (exponentialDecay) {
        level = decay > 0.0f ? sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay) : sustain;
    } else if (t < attack + decay) {
        level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
    } else {
        level = sustain;
    }
    double untilEnd = duration - t;
    if (untilEnd < release) level *= untilEnd / release;
    return static_cast<float>(level);
}

ClipSynth::ClipSynth(double seconds, int sampleRate, std::uint32_t noiseSeed)
    : sampleRate_(sampleRate), noiseState_(noiseSeed == 0 ? 1u : noiseSeed) {
    if (sampleRate <= 0) throw std::invalid_argument("clip synth: sample rate must be positive");
    if (!(seconds >= 0.0) || seconds > 600.0) {
        throw std::invalid_argument("clip synth: length must be between 0 and 600 seconds");
    }
    buffer_.assign(static_cast<std::size_t>(std::lround(seconds * sampleRate)), 0.0f);
}

std::size_t ClipSynth::ToIndex(double seconds) const {
    double index = std::round(std::max(0.0, seconds) * sampleRate_);
    return std::min(buffer_.size(), static_cast<std::size_t>(index));
}

float ClipSynth::NextNoise() {
    // xorshift32: the same sequence on every platform, unlike the standard distributions.
    noiseState_ ^= noiseState_ << 13;
    noiseState_ ^= noiseState_ >> 17;
    noiseState_ ^= noiseState_ << 5;
    return static_cast<float>(noiseState_ / 2147483647.5 - 1.0);
}

ClipSynth& ClipSynth::Tone(Wave wave, double start, double duration, double fromHz, double toHz,
                           float amplitude, const Envelope& envelope) {
    std::size_t first = ToIndex(start), last = ToIndex(start + duration);
    if (last <= first || fromHz <= 0.0 || toHz <= 0.0) return *this;
    double count = static_cast<double>(last - first);
    double ratio = std::pow(toHz / fromHz, 1.0 / count);  // per-sample step of the exponential glide
    double hz = fromHz, phase = 0.0;
    EnvelopeTrack level(envelope, duration, sampleRate_);
    for (std::size_t i = first; i < last; ++i) {
        buffer_[i] += amplitude * level.Next() * Oscillator(wave, phase);
        phase += hz / sampleRate_;
        if (phase >= 1.0) phase -= std::floor(phase);  // cheaper than floor on every sample
        hz *= ratio;
    }
    return *this;
}

ClipSynth& ClipSynth::Noise(double start, double duration, float amplitude, const Envelope& envelope,
                            double fromHz, double toHz) {
    std::size_t first = ToIndex(start), last = ToIndex(start + duration);
    if (last <= first) return *this;
    double count = static_cast<double>(last - first);
    double ratio = std::pow(std::max(toHz, 1.0) / std::max(fromHz, 1.0), 1.0 / count);
    double hz = std::max(fromHz, 1.0);
    float filtered = 0.0f, coefficient = OnePole(hz, sampleRate_);
    EnvelopeTrack level(envelope, duration, sampleRate_);
    for (std::size_t i = first; i < last; ++i) {
        if (ratio != 1.0 && (i - first) % EnvelopeTrack::kStride == 0) coefficient = OnePole(hz, sampleRate_);
        filtered += coefficient * (NextNoise() - filtered);
        buffer_[i] += amplitude * level.Next() * filtered;
        hz *= ratio;
    }
    return *this;
}

ClipSynth& ClipSynth::LowPass(double cutoffHz) {
    float a = OnePole(cutoffHz, sampleRate_), y = 0.0f;
    for (float& s : buffer_)
        s = y += a * (s - y);
    return *this;
}

ClipSynth& ClipSynth::HighPass(double cutoffHz) {
    float a = OnePole(cutoffHz, sampleRate_), low = 0.0f;
    for (float& s : buffer_) {
        low += a * (s - low);
        s -= low;
    }
    return *this;
}

ClipSynth& ClipSynth::Tremolo(double hz, float depth) {
    depth = std::clamp(depth, 0.0f, 1.0f);
    double phase = 0.75;  // the sine's trough: the level starts full and dips mid-cycle
    for (float& s : buffer_) {
        float wave = 0.5f + 0.5f * Sine(phase);  // 0..1
        s *= 1.0f - depth * wave;
        phase += hz / sampleRate_;
        if (phase >= 1.0) phase -= std::floor(phase);
    }
    return *this;
}

ClipSynth& ClipSynth::Normalize(float peak) {
    float loudest = 0.0f;
    for (float s : buffer_)
        loudest = std::max(loudest, std::abs(s));
    if (loudest > 0.0f) {
        float gain = peak / loudest;
        for (float& s : buffer_)
            s *= gain;
    }
    return *this;
}

AudioClipPtr ClipSynth::Build(std::string name) const {
    return std::make_shared<const AudioClip>(std::move(name), sampleRate_, buffer_);
}

AudioClipPtr ClipSynth::BuildLoop(std::string name, double crossfadeSeconds) const {
    std::size_t fade = std::min(ToIndex(crossfadeSeconds), buffer_.size() / 2);
    std::size_t length = buffer_.size() - fade;
    std::vector<float> loop(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(length));
    // The head fades in while the tail that runs on past the loop's end fades out; the last sample of the
    // loop is then followed by what followed it in the buffer, which is the head.
    for (std::size_t i = 0; i < fade; ++i) {
        float in = static_cast<float>(i) / static_cast<float>(fade);
        loop[i] = loop[i] * in + buffer_[length + i] * (1.0f - in);
    }
    if (length == 0) return std::make_shared<const AudioClip>(std::move(name), sampleRate_, std::move(loop));
    // Begin on the rising zero crossing with the smallest step, seen around the seam as well.
    std::size_t best = 0;
    float bestStep = std::abs(loop[0]) + std::abs(loop[length - 1]);
    for (std::size_t i = 1; i < length && bestStep > 0.0f; ++i) {
        float before = loop[i - 1], after = loop[i];
        float step = std::abs(before) + std::abs(after);
        if (before <= 0.0f && after >= 0.0f && step < bestStep) {
            best = i;
            bestStep = step;
        }
    }
    std::rotate(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(best), loop.end());
    return std::make_shared<const AudioClip>(std::move(name), sampleRate_, std::move(loop));
}
