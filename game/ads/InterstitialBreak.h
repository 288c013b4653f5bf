#pragma once
#include <functional>
#include <utility>

#include "engine/core/Ref.h"
#include "game/ads/AdLocation.h"

// The one way the game asks for an interstitial: the ad of a place in the flow, then the caller's own
// next step. The step runs once, when the ad flow ends or at once when there is no ads manager, and only
// if the caller still exists then (the ads manager outlives every scene; a panel's owner may not).
class InterstitialBreak {
public:
    // hasCustomLoading: the caller shows its own loading screen during the wait.
    struct Wait {
        bool hasCustomLoading;
        float loadingTime;
    };

    // then: a member of the caller taking no arguments, or a callable taking the caller.
    template <class T, class Then>
    static void Show(T* caller, AdLocation where, Wait wait, Then then) {
        Ref<T> self = caller;
        Show(where, wait, [self, then = std::move(then)] {
            if (T* alive = self.get()) std::invoke(then, *alive);
        });
    }

    static void Show(AdLocation where, Wait wait, std::function<void()> then);

    // Every place waits this long (real time) before its ad flow starts.
    static constexpr float kWaitTime = 0.1f;
};
