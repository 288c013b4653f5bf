#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <span>

namespace {

constexpr int kChannels = 2;
constexpr Uint16 kBufferFrames = 512;  // about 11 ms at 48 kHz: short enough for a button click

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::shared_ptr<AudioMixer> mixer,
                                                       std::string* error) {
    auto fail = [error](std::string why) -> std::unique_ptr<SdlAudioBackend> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (!mixer) return fail("no mixer to play");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("SDL audio: ") + SDL_GetError());

    // The backend must exist before the device runs, since the callback is handed its address.
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(mixer, 0, 0, ""));
    SDL_AudioSpec wanted{};
    wanted.freq = AudioMixer::kDefaultOutputRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlAudioBackend::Pull;
    wanted.userdata = backend.get();
    SDL_AudioSpec obtained{};
    // Only the rate may differ: SDL converts anything else to the float stereo the mixer writes.
    SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        std::string why = std::string("SDL audio device: ") + SDL_GetError();
        backend.reset();  // its destructor must not close a device that never opened
        return fail(why);
    }
    mixer->SetOutputRate(obtained.freq);
    backend->device_ = device;
    backend->outputRate_ = obtained.freq;
    const char* driver = SDL_GetCurrentAudioDriver();
    backend->driverName_ = driver ? driver : "";
    SDL_PauseAudioDevice(device, 0);
    return backend;
}

SdlAudioBackend::SdlAudioBackend(std::shared_ptr<AudioMixer> mixer, std::uint32_t device, int outputRate,
                                 std::string driverName)
    : mixer_(std::move(mixer)),
      device_(device),
      outputRate_(outputRate),
      driverName_(std::move(driverName)) {}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a callback in progress
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Pull(void* self, std::uint8_t* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    std::span<float> out(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float));
    backend->mixer_->Mix(out);
}
