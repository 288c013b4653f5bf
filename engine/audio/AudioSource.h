#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Behaviour.h"

// Plays clips from a game object. One clip at a time through Play, plus any number of one-shots laid
// over it. A disabled source, or one whose object is hidden, is silent: disabling stops what it plays,
// and enabling it again starts its clip over when playOnAwake is set.
class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    bool playOnAwake = true;  // play the clip each time the source is enabled on an active object

    const AudioClipPtr& clip() const { return clip_; }
    // Giving a different clip (or none) stops the source, as engines do: "clip = none; clip = X; Play()"
    // restarts. Giving the clip it already has changes nothing.
    void SetClip(AudioClipPtr clip);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1; heard at once
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);  // clamped to 0..4; heard at once, one-shots included

    // Starts the clip from its beginning (restarts it if playing). Nothing happens without a clip or
    // while the source is disabled or its object hidden.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // Lays `clip` over whatever plays, once, at volume × volumeScale. It ends with the source: Stop,
    // disabling or hiding cut it.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
    // Plays the source's clip once on a voice of its own that nothing here can cut: it finishes even if
    // the object is hidden or destroyed right after (a collected coin's chime). Never loops.
    void PlayDetached();

    // The clip or a one-shot is still sounding.
    bool isPlaying() const;
    // Seconds into the clip started by Play; 0 when it is not playing.
    double time() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };

    AudioMixer* Mixer();  // the current runtime's, held from first use on
    void StopVoices();
    void PruneOneShots() const;

    AudioClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;

    std::shared_ptr<AudioMixer> mixer_;  // shared, so the source may outlive the runtime's audio
    VoiceId voice_ = 0;
    mutable std::vector<OneShot> oneShots_;
};
