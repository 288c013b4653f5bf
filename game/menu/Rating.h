#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Animator;
class GameObject;

// The rate-us panel: five stars to tap, then a rate button that opens the game's store page (whatever
// the rating) and two ways to close, with or without an interstitial.
class Rating : public Behaviour {
public:
    Ref<GameObject> rateUs;
    // Left (0) to right (4), each with an image; stars 2 to 4 each have a first child that
    // DisableAllStars hides.
    std::vector<Ref<GameObject>> Stars;
    std::string filled, Empty;  // sprites of a lit and an unlit star
    static inline Ref<Rating> instance;
    Ref<Animator> StarAnimator;  // draws the eye to the stars while nothing is tapped
    Ref<GameObject> rateUsButton;
    Ref<GameObject> CloseButton;

    void Awake() override;
    void OnDestroy() override;
    void DeclareSceneRefs(SceneRefs& refs) const override;

    void OpenRateus();
    void StarSelected(int i);
    void DisableAllStars();
    void RateUs();
    void CloseRateUs();
    void CloseRateDelayAfterBuffer();
    void CloseRateUsDirect();

private:
    void Light(int star, const std::string& sprite);
};
