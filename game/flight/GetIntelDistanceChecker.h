#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/flight/CountdownFail.h"

class GameObject;
class Slider;
class Text;

// On the intel target: the download runs while the player keeps between 600 and 1500 units from it
// (0.02 per second); closer than that starts the countdown that fails the level at 0. The level enables
// it when the flight begins; the full download starts the end of the level, once. Once the level has
// ended (a crash behind the fail panel included) it stands still.
class GetIntelDistanceChecker : public Behaviour {
public:
    static constexpr float kTooClose = 600.0f;
    static constexpr float kBandEdge = 1500.0f;
    static constexpr float kDownloadPerSecond = 0.02f;
    static constexpr float kCountdownSeconds = 20.0f;

    Ref<GameObject> intelPos;
    Ref<GameObject> playerPos;
    Ref<Slider> distanceIndicator;
    Ref<GameObject> veryCloseDistance;
    Ref<Text> counterText;
    Ref<Slider> downloadingIndicator;  // 0 to 1

    void DeclareSceneRefs(SceneRefs& refs) const override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    bool endStarted_ = false;
    CountdownFail countdownFail_;
};
