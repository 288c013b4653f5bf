/*
 * Keeps the ids of the voices it started on a shared mixer, one for the main clip and a list for
 * one-shots, so later volume, pitch and stop calls can reach sounds already playing. A voice id of
 * 0 means none. Play, PlayOneShot and PlayDetached first require an active source and then fetch
 * the mixer through Mixer(), while the other calls use the cached pointer and skip the mixer work
 * when it is null. Stop, disabling, destruction and the destructor all end in StopVoices, which
 * can be repeated because it forgets the ids.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

// The runtime's audio is taken as the source is made, typically while a scene is built, rather than on
// first play: a first play can come from inside a subsystem's hook (a trigger event), where adding the
// audio subsystem to the runtime would change the list the runtime is walking.
AudioSource::AudioSource() {
    Mixer();
}

AudioSource::~AudioSource() {
    StopVoices();
}

AudioMixer* AudioSource::Mixer() {
    // Looked up again on each call until a runtime exists, so a source made before one still gets
    // its mixer later.
    if (!mixer_ && Runtime::HasCurrent()) mixer_ = Runtime::Current().Get<AudioSystem>().sharedMixer();
    return mixer_.get();
}

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    if (mixer_ && voice_ != 0) mixer_->Stop(voice_);
    voice_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (mixer_ && voice_ != 0) mixer_->SetLoop(voice_, loop);
}

void AudioSource::SetVolume(float volume) {
    // NaN is caught first because it would pass through clamp unchanged, every comparison with it
    // being false.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (!mixer_) return;
    if (voice_ != 0) mixer_->SetVolume(voice_, volume_);
    // Each one-shot keeps its own scale, so its balance survives a change: at scale 0.5, lowering
    // the source from 1.0 to 0.4 takes that voice from 0.5 to 0.2.
    for (const OneShot& shot : oneShots_)
        mixer_->SetVolume(shot.voice, volume_ * shot.volumeScale);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.0f, AudioMixer::kMaxPitch);
    if (!mixer_) return;
    if (voice_ != 0) mixer_->SetPitch(voice_, pitch_);
    for (const OneShot& shot : oneShots_)
        mixer_->SetPitch(shot.voice, pitch_);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Debug("audio", "a disabled audio source on '" + name() + "' was asked to play");
        return;
    }
    AudioMixer* mixer = Mixer();
    if (!mixer) return;
    if (voice_ != 0) mixer->Stop(voice_);
    voice_ = mixer->Play(clip_, {volume_, pitch_, loop_});
}

void AudioSource::Stop() {
    StopVoices();
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip || !isActiveAndEnabled()) return;
    AudioMixer* mixer = Mixer();
    if (!mixer) return;
    volumeScale = std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f);
    // Finished one-shots are dropped before adding another, so the list stays short even if
    // isPlaying is never asked.
    PruneOneShots();
    if (VoiceId voice = mixer->Play(std::move(clip), {volume_ * volumeScale, pitch_, false}))
        oneShots_.push_back({voice, volumeScale});
}

void AudioSource::PlayDetached() {
    if (!isActiveAndEnabled()) return;
    if (AudioMixer* mixer = Mixer()) mixer->Play(clip_, {volume_, pitch_, false});
}

void AudioSource::PruneOneShots() const {
    if (!mixer_) return;
    std::erase_if(oneShots_, [this](const OneShot& shot) { return !mixer_->IsPlaying(shot.voice); });
}

bool AudioSource::isPlaying() const {
    if (!mixer_) return false;
    PruneOneShots();
    return (voice_ != 0 && mixer_->IsPlaying(voice_)) || !oneShots_.empty();
}

double AudioSource::time() const {
    if (!mixer_ || voice_ == 0) return 0.0;
    return mixer_->PlaybackTime(voice_).value_or(0.0);
}

void AudioSource::StopVoices() {
    if (mixer_) {
        if (voice_ != 0) mixer_->Stop(voice_);
        for (const OneShot& shot : oneShots_)
            mixer_->Stop(shot.voice);
    }
    voice_ = 0;
    oneShots_.clear();
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
    StopVoices();
}

void AudioSource::OnDestroy() {
    StopVoices();
}
