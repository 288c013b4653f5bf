#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// A stand-in for the hangar menu controller: only the coin credit and the random plane that the daily
// reward, the achievements and the store pay through.
class MenuManager : public Behaviour {
public:
    static inline Ref<MenuManager> instance;
    void Awake() override { instance = this; }
    void AddCoins(int i);
    void UnlockRandomPlane();
};
