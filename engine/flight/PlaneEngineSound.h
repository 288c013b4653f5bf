#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class AudioSource;
class FlightController;

// The plane's own engine note: a looping clip whose pitch and volume rise with the throttle and the
// airspeed of the FlightController on the same object. It plays through an AudioSource of its own (made
// when the component wakes, unless one is given), and dies away when the controller is switched off
// (a crash) or the plane is hidden.
class PlaneEngineSound : public Behaviour {
public:
    AudioClipPtr engineClip;  // the looping engine note; set before the plane wakes
    Ref<AudioSource> source;  // empty: one is added to this object
    float minPitch = 0.6f;    // idle
    float maxPitch = 1.6f;    // full throttle at full speed
    float minVolume = 0.25f;
    float maxVolume = 1.0f;
    float fullRevsSpeed = 60.0f;  // m/s at which the airspeed alone spins the engine to full note
    float throttleShare = 0.7f;   // of the note from the throttle; the rest from airspeed
    float response = 3.0f;        // per second: how quickly the note follows
    float volumeScale = 1.0f;     // the game's sound volume setting

    // 0 (idle) to 1 (flat out): where the note stands now.
    float revs() const { return revs_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Apply();

    Ref<FlightController> controller_;
    float revs_ = 0.0f;
    float running_ = 1.0f;  // 1 with the engine on, falling to 0 after it is switched off
};
