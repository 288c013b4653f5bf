#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// A sound held in memory: mono float samples in [-1, 1] at the clip's own sample rate.
// Clips never change once built, so sources and the mixer share them freely, across threads too.
class AudioClip {
public:
    // Throws std::invalid_argument on a sample rate that is not positive or a sample that is not finite.
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }
    std::size_t frameCount() const { return samples_.size(); }
    double length() const { return static_cast<double>(samples_.size()) / sampleRate_; }
    float Peak() const;  // largest absolute sample

private:
    std::string name_;
    int sampleRate_;
    std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;
