/*
 * Holds a clip's samples, checked on construction or made on first use. A deferred clip carries a
 * Pending state, and its sample rate and samples are read through Made, which runs the maker once
 * and then serves the clip it produced.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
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

// Shared state of a deferred clip. The separate ready flag exists because a once_flag cannot be
// asked whether it has run.
struct AudioClip::Pending {
    std::once_flag once;
    std::function<AudioClipPtr()> make;
    AudioClipPtr made;
    std::atomic<bool> ready{false};
};

AudioClip::AudioClip(std::string name, std::shared_ptr<Pending> pending)
    : name_(std::move(name)), pending_(std::move(pending)) {}

AudioClipPtr AudioClip::Deferred(std::string name, std::function<AudioClipPtr()> make) {
    auto pending = std::make_shared<Pending>();
    pending->make = std::move(make);
    return AudioClipPtr(new AudioClip(std::move(name), std::move(pending)));
}

const AudioClip& AudioClip::Made() const {
    if (!pending_) return *this;
    Pending& pending = *pending_;
    // Other threads wait here while one makes the clip. If the maker throws or gives null,
    // call_once stays open and make is kept, so the next reader tries again.
    std::call_once(pending.once, [&pending, this] {
        AudioClipPtr made = pending.make();
        if (!made) throw std::invalid_argument("audio clip '" + name_ + "': nothing was made");
        pending.made = std::move(made);
        // Frees whatever the maker captured.
        pending.make = nullptr;
        pending.ready.store(true, std::memory_order_release);
    });
    return *pending.made;
}

bool AudioClip::IsMade() const {
    return !pending_ || pending_->ready.load(std::memory_order_acquire);
}

float AudioClip::Peak() const {
    float peak = 0.0f;
    for (float s : samples())
        peak = std::max(peak, std::abs(s));
    return peak;
}
