/*
 * Eases two values each frame, the revs and a running share, and turns them into the pitch and
 * volume of a looping source. Awake finds the controller and prepares the source, OnEnable brings
 * the note back at once, and Update moves both values before Apply writes them out.
 */
#include "engine/flight/PlaneEngineSound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/flight/FlightController.h"

void PlaneEngineSound::Awake() {
    controller_ = gameObject()->GetComponent<FlightController>();
    if (!source) {
        auto* added = gameObject()->AddComponent<AudioSource>();
        added->playOnAwake = false;
        source = added;
    }
    source->SetClip(engineClip);
    source->SetLoop(true);
}

void PlaneEngineSound::OnEnable() {
    running_ = 1.0f;
    Apply();
    if (AudioSource* s = source.get(); s && !s->isPlaying()) s->Play();
}

void PlaneEngineSound::Update() {
    FlightController* controller = controller_.get();
    float target = 0.0f;
    bool engineOn = controller && controller->isActiveAndEnabled();
    if (controller) {
        float fromThrottle = std::clamp(controller->throttle, 0.0f, 1.0f);
        float fromSpeed =
            fullRevsSpeed > 0.0f ? std::clamp(controller->forwardSpeed() / fullRevsSpeed, 0.0f, 1.0f) : 0.0f;
        float share = std::clamp(throttleShare, 0.0f, 1.0f);
        // With the default share of 0.7, full throttle at half of fullRevsSpeed gives 0.7 + 0.3 *
        // 0.5 = 0.85.
        target = share * fromThrottle + (1.0f - share) * fromSpeed;
    }
    float dt = std::max(Time::deltaTime, 0.0f);
    // The exponential keeps the response the same at any frame rate, and a zero dt changes
    // nothing.
    float ease = 1.0f - std::exp(-std::max(response, 0.0f) * dt);
    revs_ += (target - revs_) * ease;
    running_ += ((engineOn ? 1.0f : 0.0f) - running_) * ease;
    Apply();
}

void PlaneEngineSound::Apply() {
    AudioSource* s = source.get();
    if (!s) return;
    s->SetPitch(minPitch + (maxPitch - minPitch) * revs_);
    // running_ scales the whole volume, minVolume included, so a stopped engine can fade to
    // silence.
    s->SetVolume((minVolume + (maxVolume - minVolume) * revs_) * running_ *
                 std::clamp(volumeScale, 0.0f, 1.0f));
}
