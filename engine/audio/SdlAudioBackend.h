#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

// Plays the mixer on the SDL2 audio device. SDL's audio thread pulls frames straight from the mixer,
// which guards its voices with its own lock.
class SdlAudioBackend : public AudioBackend {
public:
    // Opens the default output device, or gives null and says why in `error`. Sets the mixer's output
    // rate to the one the device settled on.
    static std::unique_ptr<SdlAudioBackend> Open(std::shared_ptr<AudioMixer> mixer, std::string* error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    const char* name() const override { return "sdl"; }
    bool hasDevice() const override { return true; }
    void Update(double) override {}

    int outputRate() const { return outputRate_; }
    const std::string& driverName() const { return driverName_; }

private:
    SdlAudioBackend(std::shared_ptr<AudioMixer> mixer, std::uint32_t device, int outputRate,
                    std::string driverName);
    static void Pull(void* self, std::uint8_t* stream, int bytes);

    std::shared_ptr<AudioMixer> mixer_;
    std::uint32_t device_;
    int outputRate_;
    std::string driverName_;
};
