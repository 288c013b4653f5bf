/*
 * Drives the shared mixer from the frame loop by passing on elapsed seconds.
 */
#include "engine/audio/HeadlessAudioBackend.h"

HeadlessAudioBackend::HeadlessAudioBackend(std::shared_ptr<AudioMixer> mixer) : mixer_(std::move(mixer)) {}

void HeadlessAudioBackend::Update(double unscaledSeconds) {
    mixer_->Advance(unscaledSeconds);
}
