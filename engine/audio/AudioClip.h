#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A sound held in memory: mono float samples in [-1, 1] at the clip's own sample rate.
// Clips never change once made, so sources and the mixer share them freely, across threads too.
class AudioClip {
public:
    // Throws std::invalid_argument on a sample rate that is not positive or a sample that is not finite.
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    // A clip whose samples are made the first time anything reads them (playing it does, on the thread
    // that asks to play), so a synthesised sound costs nothing until it is first heard. Thread-safe.
    static AudioClipPtr Deferred(std::string name, std::function<AudioClipPtr()> make);

    const std::string& name() const { return name_; }
    int sampleRate() const { return Made().sampleRate_; }
    const std::vector<float>& samples() const { return Made().samples_; }
    std::size_t frameCount() const { return samples().size(); }
    double length() const { return static_cast<double>(frameCount()) / sampleRate(); }
    float Peak() const;  // largest absolute sample
    bool IsMade() const;

private:
    struct Pending;
    explicit AudioClip(std::string name, std::shared_ptr<Pending> pending);
    const AudioClip& Made() const;

    std::string name_;
    int sampleRate_ = 0;
    std::vector<float> samples_;
    std::shared_ptr<Pending> pending_;  // null once made, or for a clip made up front
};
