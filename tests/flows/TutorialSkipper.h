#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/flight/GameManager.h"
#include "game/flight/LevelManager.h"

// A player who has had the lessons already: each step of the level's tutorial is tapped away as soon as
// it shows, so a flow about the flight is not held by a frozen game.
class TutorialSkipper : public Behaviour {
public:
    void Update() override {
        GameManager* game = GameManager::instance.get();
        GameObject* tutorial = game && game->currentLevel ? game->currentLevel->tutorial.get() : nullptr;
        if (!tutorial || !tutorial->activeInHierarchy()) return;
        for (Button* button : tutorial->GetComponentsInChildren<Button>())
            if (button->gameObject()->activeInHierarchy()) return button->onClick.Invoke();
    }

    // Added to the loaded game scene (it goes with it).
    static void AddTo(Runtime& runtime) {
        Runtime::BuildScope build(runtime);
        GameObject::Create("TutorialSkipper")->AddComponent<TutorialSkipper>();
    }
};
