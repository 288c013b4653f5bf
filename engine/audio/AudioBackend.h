#pragma once
#include <memory>

class AudioMixer;

// Where the mixer's output goes: the audio device, or nowhere when the game runs headless.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;
    // False for the silent backend: nothing is heard, playback follows the frame clock instead.
    virtual bool hasDevice() const = 0;
    // Called once a frame with the unscaled frame time. A device keeps its own pace and ignores it.
    virtual void Update(double unscaledSeconds) = 0;
};
