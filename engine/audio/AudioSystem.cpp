/*
 * Owns one mixer for its whole life and swaps only the backend that drives it: an SDL device when
 * one is wanted and opens, otherwise a headless backend moved on by BeginFrame. Open always leaves
 * a backend in place, which BeginFrame relies on.
 */
#include "engine/audio/AudioSystem.h"

#include <string>

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace {

AudioOutput DefaultOutput() {
    bool headless = !Runtime::HasCurrent() || Runtime::Current().headless();
    return headless ? AudioOutput::Silent : AudioOutput::Device;
}

}  // namespace

AudioSystem::AudioSystem() : AudioSystem(DefaultOutput()) {}

AudioSystem::AudioSystem(AudioOutput wanted) : mixer_(std::make_shared<AudioMixer>()) {
    Open(wanted);
}

AudioSystem::~AudioSystem() {
    backend_.reset();  // closes the device before the mixer it reads can go
}

void AudioSystem::Open(AudioOutput wanted) {
    // The old backend goes before the new one is made, so two never drive the mixer at once and a
    // device is closed before it is opened again.
    backend_.reset();
    if (wanted == AudioOutput::Device) {
        std::string error;
        if (auto device = SdlAudioBackend::Open(mixer_, &error)) {
            Log::Info("audio", "playing on the " + device->driverName() + " audio device at " +
                                   std::to_string(device->outputRate()) + " Hz");
            backend_ = std::move(device);
            return;
        }
        Log::Warning("audio", "no audio device, the game runs silent: " + error);
    }
    backend_ = std::make_unique<HeadlessAudioBackend>(mixer_);
}

void AudioSystem::BeginFrame() {
    backend_->Update(Time::unscaledDeltaTime);
}
