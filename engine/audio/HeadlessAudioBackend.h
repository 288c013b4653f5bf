#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

// No device: voices move on by the frame time, so a one-shot ends after its length and tests can ask
// what is playing at any frame, the same on every run.
class HeadlessAudioBackend : public AudioBackend {
public:
    explicit HeadlessAudioBackend(std::shared_ptr<AudioMixer> mixer);

    const char* name() const override { return "headless"; }
    bool hasDevice() const override { return false; }
    void Update(double unscaledSeconds) override;

private:
    std::shared_ptr<AudioMixer> mixer_;
};
