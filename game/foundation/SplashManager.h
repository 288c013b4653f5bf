#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameObject;
class Text;

// The first scene's controller: loading texts change every one to four seconds, the tap button replaces
// the loading indicator after 9 s, and a tap opens the hangar menu behind the interstitial of location 1.
class SplashManager : public Behaviour {
public:
    Ref<GameObject> loadingPanell;
    Ref<GameObject> TapButton;
    Ref<GameObject> StartLoading;
    std::vector<std::string> LoadingBarText;
    Ref<Text> LoadingShowText;
    int previousNumber = -1;

    void Start() override;
    void DeclareSceneRefs(SceneRefs& refs) const override;

    void ClickStart();
    void StartGame();
    // A uniform draw from minValue to maxValue inclusive that differs from the last one.
    int GenerateUniqueNumber(int minValue, int maxValue);

private:
    Routine UpdateLoadingText();
    Routine TapButtonOn();
    Routine OpenMenu();
};
