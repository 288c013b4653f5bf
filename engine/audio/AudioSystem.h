#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Subsystem.h"

enum class AudioOutput { Silent, Device };

// The runtime's audio: one mixer and where its sound goes. Sources find it through the current runtime
// (Runtime::Get<AudioSystem>()). Made on first use, it opens the audio device unless the runtime is
// headless; without a device (none present, or SDL refuses) it stays silent and playback follows the
// frame clock, so the game behaves the same whether or not anything is heard.
class AudioSystem : public Subsystem {
public:
    AudioSystem();
    explicit AudioSystem(AudioOutput wanted);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Switches output; asking for the device and not getting it logs a warning and stays silent.
    // Voices carry on across the switch.
    void Open(AudioOutput wanted);

    AudioMixer& mixer() { return *mixer_; }
    const std::shared_ptr<AudioMixer>& sharedMixer() const { return mixer_; }
    const AudioBackend& backend() const { return *backend_; }
    bool hasDevice() const { return backend_->hasDevice(); }

    // Start of the frame: silent playback moves on by the unscaled time since the last frame, so the game's
    // pause (time scale 0) does not freeze the music, just as a device would keep playing.
    void BeginFrame() override;

private:
    std::shared_ptr<AudioMixer> mixer_;
    std::unique_ptr<AudioBackend> backend_;
};
