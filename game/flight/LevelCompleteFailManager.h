#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ads/AdLocation.h"

class AudioSource;
class GameObject;
class SceneRefs;
class Text;

// Everything that ends or interrupts a flight: the level-complete panel with its reward and the next
// level's unlock, the fail panel after a short delay, pause and resume, silencing and restoring the
// planes, and the panel buttons (next level with its plane check, replay, home, more games).
class LevelCompleteFailManager : public Behaviour {
public:
    void DeclareSceneRefs(SceneRefs& refs) const override;
    static inline Ref<LevelCompleteFailManager> instance;
    Ref<GameObject> levelCompletePanel;
    Ref<GameObject> levelFailPanel;
    Ref<GameObject> rewardButton;  // the double-reward offer
    Ref<Text> levelCompleteTotalRewardText;
    Ref<Text> levelCompleteCurrentRewardText;
    Ref<Text> levelFailTotalRewardText;
    std::vector<int> levelCompleteRewards;  // coins per level index
    Ref<GameObject> pausePanel;
    std::vector<Ref<AudioSource>> sourceArray;  // the selected plane's sources while silencing
    std::vector<Ref<AudioSource>> esource;      // the tagged objects' sources while silencing
    Ref<GameObject> alertPanel;                 // the next level needs a plane type the player lacks
    Ref<GameObject> alertPanelRewardButton;     // carries the try-by-video button
    Ref<GameObject> PauseForAdGO;
    Ref<GameObject> failRewindButton;  // its VideoMarker shows that the free rewind has been used

    void Awake() override;
    void OnDestroy() override;

    void LevelComplete();
    void DoubleRewardForLevelComplete();
    void DoubleRewardForAdsManager();
    void PauseGame();
    // Back to the time scale the game had before the pause (a tutorial step stays frozen).
    void ResumeGame();
    // The flight's own time scale, set by a tutorial step: while the game is paused it is kept for the
    // resume, so a step that begins behind the pause panel is still frozen when the player comes back.
    static void SetFlightTimeScale(float scale);
    // Hosted by the component that lost the flight: unless the end cut-scene has begun, fails the level
    // 4 s later.
    Routine LevelFailWait();
    void LevelFail();
    // A rewind from the fail panel: the panel goes, the planes are heard again and a later end of the
    // flight is its own (the fail interstitial is still asked for once).
    void TakeBackFail();
    void NextLevel();
    void CheckLockPlane();
    void TryPlaneOnReward(int i);
    void StartPlaneTrialPeriod(int i);
    void GotoHomeToUnlockPlane();
    void ReplayLevel();
    void Home();
    void MoreGames();
    void StarSound();
    void StopSoundWhenPause();
    void StopSoundWhenComplete();
    void PlaySoundWhenResume();

private:
    bool levelEnded = false;           // completed or failed: the first end of the flight is the only one
    bool failAdAsked = false;          // the level-fail interstitial is asked for once a flight
    bool paused = false;               // from PauseGame to ResumeGame
    float timeScaleAfterPause = 1.0f;  // what ResumeGame goes back to
    // Each screen keeps its own order of the two banner calls.
    enum class BannerOrder { RightThenLeft, LeftThenRight };
    // Back from a panel that showed the medium rectangle: hide it and bring both banners back.
    void BannersInsteadOfMediumRectangle(BannerOrder order);
    bool isPlaneSelected = false;  // the plane check chose a plane or showed the alert; never cleared

    int LevelReward() const;
    GameObject& SelectedPlane() const;
    // Fills the tagged planes' sources (and, when asked, the selected plane's) and switches them.
    void CollectPlaneSources(bool enabled, bool includeSelectedPlane);
    void ShowInterstitial(AdLocation where, void (LevelCompleteFailManager::*afterAd)());
    void AfterAdPause();
    void AfterAdLevelFail();
    Routine StopLevelCompleteSoundLater();
    Routine ShowPauseAfterAd();
    Routine ShowLevelFailAd();
    Routine ShowLoadingForNextLevel();
};
