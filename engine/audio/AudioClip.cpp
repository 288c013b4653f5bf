#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {
    if (sampleRate_ <= 0) {
        throw std::invalid_argument("audio clip '" + name_ + "': sample rate must be positive, got " +
                                    std::to_string(sampleRate_));
    }
    auto bad = std::find_if(samples_.begin(), samples_.end(), [](float s) { return !std::isfinite(s); });
    if (bad != samples_.end()) {
        throw std::invalid_argument("audio clip '" + name_ + "': sample " +
                                    std::to_string(bad - samples_.begin()) + " is not a finite number");
    }
}

float AudioClip::Peak() const {
    float peak = 0.0f;
    for (float s : samples_)
        peak = std::max(peak, std::abs(s));
    return peak;
}
