#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameObject;
class Text;
class UiImage;

// The settings panel (sound and music volume bars) and the coin store panel with its rewarded video. One
// instance lives from the first scene that has one and survives every scene load; a copy made by a later
// load removes itself. The sound and music players read the stored volumes every frame, so a step on a
// bar is heard at once. The handling button switches between the easy handling (the stick asks for a
// bank and a climb) and the pro one (the stick sets rotation rates); the next flight flies with it.
class Settings : public Behaviour {
public:
    Ref<GameObject> settingsPanel;
    Ref<GameObject> storePanel;
    Ref<GameObject> loading;
    // Fill 0..1 shows the volume; as built in the scene they are the first-run volumes.
    Ref<UiImage> soundFillBar;
    Ref<UiImage> musicFillBar;
    Ref<Text> handlingLabel;  // on the handling button: which handling is on
    std::string easyHandlingText = "EASY", proHandlingText = "PRO";
    static inline Ref<Settings> instance;

    // What the store's rewarded video pays (the scene sets it from the game's economy data).
    int storeVideoCoins = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void DeclareSceneRefs(SceneRefs& refs) const override;

    void OpenSettingPanel();
    void BackFromSettingPanel();
    void BackFromSettingAfterBuffer();
    void BackFromStorePanel();
    void afterAdStoreClose();

    void IncreaseSoundVolume();
    void DecreaseSoundVolume();
    void IncreaseMusicVolume();
    void DecreaseMusicVolume();
    // A volume set straight from its bar (a tap or a drag), 0 to 1, stored as the steps store it.
    void SetSoundVolume(float volume);
    void SetMusicVolume(float volume);
    void ToggleProHandling();

    void WatchAdToGetCoins();
    // The ads manager's reward dispatch calls this once the store video was watched to the end.
    void StorePanelRewardedForAdsManager();

private:
    void StepVolume(UiImage& bar, const char* key, float step);
    void ShowHandling();
};
