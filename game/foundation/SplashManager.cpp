#include "game/foundation/SplashManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneRefs.h"
#include "engine/platform/Random.h"
#include "engine/ui/Text.h"
#include "game/ads/InterstitialBreak.h"

namespace {
constexpr double kTapButtonAfterSeconds = 9.0;
constexpr double kWaitAfterTapSeconds = 5.0;
constexpr InterstitialBreak::Wait kOpenMenuAd{.hasCustomLoading = true, .loadingTime = 6.0f};
}  // namespace

void SplashManager::Start() {
    StartCoroutine(UpdateLoadingText());
    StartCoroutine(TapButtonOn());
}

void SplashManager::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("loadingPanell", loadingPanell);
    refs.Add("TapButton", TapButton);
    refs.Add("StartLoading", StartLoading);
    refs.Add("LoadingShowText", LoadingShowText);
}

int SplashManager::GenerateUniqueNumber(int minValue, int maxValue) {
    // With a single value there is nothing else to draw: it is returned again rather than looping.
    int drawn = Random::Range(minValue, maxValue);
    while (drawn == previousNumber && minValue != maxValue)
        drawn = Random::Range(minValue, maxValue);
    previousNumber = drawn;
    return drawn;
}

Routine SplashManager::UpdateLoadingText() {
    // One text (or none) has nothing to rotate to: the scene's own text stays.
    while (LoadingBarText.size() >= 2) {
        co_await WaitForSeconds(Random::Range(1.0f, 4.0f));
        const int index = GenerateUniqueNumber(0, static_cast<int>(LoadingBarText.size()) - 1);
        LoadingShowText->text = LoadingBarText[static_cast<size_t>(index)];
    }
}

Routine SplashManager::TapButtonOn() {
    co_await WaitForSeconds(kTapButtonAfterSeconds);
    StartLoading->SetActive(false);
    TapButton->SetActive(true);
}

void SplashManager::ClickStart() {
    StartCoroutine(OpenMenu());
}

Routine SplashManager::OpenMenu() {
    loadingPanell->SetActive(true);
    co_await WaitForSeconds(kWaitAfterTapSeconds);
    // The ads manager is made with the splash scene; should it be missing the menu still opens.
    InterstitialBreak::Show(this, AdLocation::SplashOpensMenu, kOpenMenuAd, &SplashManager::StartGame);
}

void SplashManager::StartGame() {
    Runtime::Current().LoadScene("Garage");
}
