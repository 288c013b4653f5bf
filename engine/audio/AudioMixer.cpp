/*
 * Keeps a list of playing voices under one mutex and turns them into stereo samples, or just moves
 * them on in time when there is no device. Play adds a voice, the setters change it by id, and Mix
 * or Advance steps its position through the clip and erases it once it ends. Methods named Locked
 * expect the caller to hold the mutex, which is not recursive.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// NaN is tested first because std::clamp would let it through. It becomes silence here and normal
// speed in CleanPitch.
float CleanVolume(float volume) {
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}
float CleanPitch(float pitch) {
    return std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.0f, AudioMixer::kMaxPitch);
}

}  // namespace

AudioMixer::AudioMixer(int outputRate) : outputRate_(outputRate) {
    if (outputRate <= 0) throw std::invalid_argument("audio mixer: output rate must be positive");
}

// Positions are counted in clip frames, so a new rate alters only the step of later mixes.
void AudioMixer::SetOutputRate(int framesPerSecond) {
    if (framesPerSecond <= 0) throw std::invalid_argument("audio mixer: output rate must be positive");
    std::lock_guard lock(mutex_);
    outputRate_ = framesPerSecond;
}

int AudioMixer::outputRate() const {
    std::lock_guard lock(mutex_);
    return outputRate_;
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    masterVolume_ = CleanVolume(volume);
}

float AudioMixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return masterVolume_;
}

VoiceId AudioMixer::Play(AudioClipPtr clip, const VoiceSettings& settings) {
    // Reading frameCount makes a deferred clip, so this stays ahead of the lock: synthesis must
    // not stall the audio thread. It also ensures that no voice has an empty clip, which the
    // mixing and looping rely on.
    if (!clip || clip->frameCount() == 0) return 0;
    std::lock_guard lock(mutex_);
    VoiceId id = nextId_++;
    float volume = CleanVolume(settings.volume);
    // The applied gain starts at its target, so a new voice begins at full level without a ramp.
    voices_.push_back({id, std::move(clip), 0.0, volume, CleanPitch(settings.pitch), settings.loop,
                       volume * masterVolume_});
    return id;
}

void AudioMixer::Stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::StopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

// The pointer is good only while the mutex is held and voices_ is not changed.
AudioMixer::Voice* AudioMixer::FindLocked(VoiceId voice) {
    auto found =
        std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    return found == voices_.end() ? nullptr : &*found;
}

const AudioMixer::Voice* AudioMixer::FindLocked(VoiceId voice) const {
    return const_cast<AudioMixer*>(this)->FindLocked(voice);
}

void AudioMixer::SetVolume(VoiceId voice, float volume) {
    std::lock_guard lock(mutex_);
    // Leaves appliedGain alone, so the next mixed block ramps to the new volume.
    if (Voice* v = FindLocked(voice)) v->volume = CleanVolume(volume);
}

void AudioMixer::SetPitch(VoiceId voice, float pitch) {
    std::lock_guard lock(mutex_);
    if (Voice* v = FindLocked(voice)) v->pitch = CleanPitch(pitch);
}

void AudioMixer::SetLoop(VoiceId voice, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = FindLocked(voice)) v->loop = loop;
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return FindLocked(voice) != nullptr;
}

std::optional<double> AudioMixer::PlaybackTime(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = FindLocked(voice);
    if (!v) return std::nullopt;
    // Divides by the clip's own rate, so this is time within the clip whatever the pitch.
    return v->position / v->clip->sampleRate();
}

std::size_t AudioMixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

bool AudioMixer::MoveOn(Voice& voice, double frames) {
    double length = static_cast<double>(voice.clip->frameCount());
    voice.position += frames;
    if (voice.position < length) return true;
    if (!voice.loop) return false;
    // Keeps the overshoot so loops stay in time: position 98 plus 5 in a clip of 100 frames
    // becomes 3. fmod also copes with a step longer than the clip.
    voice.position = std::fmod(voice.position, length);
    return true;
}

void AudioMixer::Advance(double seconds) {
    // Written as a negation so that NaN is turned away too.
    if (!(seconds > 0.0)) return;
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [this, seconds](Voice& v) {
        v.appliedGain = v.volume * masterVolume_;
        return !MoveOn(v, seconds * v.pitch * v.clip->sampleRate());
    });
}

void AudioMixer::Mix(std::span<float> interleavedStereo) {
    std::lock_guard lock(mutex_);
    MixLocked(interleavedStereo);
}

void AudioMixer::Mix(std::span<std::int16_t> interleavedStereo) {
    std::lock_guard lock(mutex_);
    scratch_.resize(interleavedStereo.size());
    MixLocked(scratch_);
    // MixLocked has clamped the samples to [-1, 1], so the scaled values fit in 16 bits.
    std::transform(scratch_.begin(), scratch_.end(), interleavedStereo.begin(),
                   [](float s) { return static_cast<std::int16_t>(std::lround(s * 32767.0f)); });
}

void AudioMixer::MixLocked(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    std::size_t frames = out.size() / 2;
    if (frames == 0) return;
    std::erase_if(voices_, [&](Voice& v) {
        const std::vector<float>& samples = v.clip->samples();
        std::size_t length = samples.size();
        // Clip frames per output frame: a 24000 Hz clip at pitch 1 and output 48000 moves by 0.5.
        double step = static_cast<double>(v.pitch) * v.clip->sampleRate() / outputRate_;
        float targetGain = v.volume * masterVolume_;
        // Spreads a gain change over the block to avoid a click. From 0 to 1 over four frames, the
        // gains are 0.25, 0.5, 0.75 and 1.
        float gainStep = (targetGain - v.appliedGain) / static_cast<float>(frames);
        float gain = v.appliedGain;
        v.appliedGain = targetGain;
        for (std::size_t frame = 0; frame < frames; ++frame) {
            // Linear interpolation between neighbouring clip samples; a loop reads its head after its end.
            std::size_t index = static_cast<std::size_t>(v.position);
            float fraction = static_cast<float>(v.position - static_cast<double>(index));
            // In range because MoveOn keeps the position of a living voice below the clip's
            // length.
            float here = samples[index];
            float next = index + 1 < length ? samples[index + 1] : (v.loop ? samples[0] : 0.0f);
            gain += gainStep;
            float sample = gain * (here + (next - here) * fraction);
            out[2 * frame] += sample;
            out[2 * frame + 1] += sample;
            // Returning true erases the voice; the rest of the block stays as the other voices
            // leave it.
            if (!MoveOn(v, step)) return true;
        }
        return false;
    });
    // Clamped after all voices are summed, since several together can exceed the range.
    for (float& s : out)
        s = std::clamp(s, -1.0f, 1.0f);
}
