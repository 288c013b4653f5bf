#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/ScenarioTarget.h"

class GameObject;
class Runtime;

// What a scenario script sees of the running game: its targets found in the live scene, whether a
// finger could press them, and what the screen offers when a step fails.
class ScenarioWorld {
public:
    explicit ScenarioWorld(Runtime& runtime) : runtime_(runtime) {}

    struct Found {
        GameObject* object = nullptr;  // null: not found, and `why` says so
        std::string why;
    };
    // Shown objects win over hidden ones of the same path, text or declaration.
    Found Resolve(const ScenarioTarget& target) const;

    struct PressPoint {
        std::optional<glm::vec2> point;  // where a finger goes (screen pixels, y up); empty: `why`
        std::string why;
    };
    // Where a finger presses the target, or why it can't: hidden, nothing there takes a press, not
    // interactable, or covered by another object (named).
    PressPoint WhereToPress(GameObject& target) const;
    // What a finger at a screen point (pixels from the bottom left) lands on, in words: an ad or the
    // consent form over the game, else the interface object on top there, else the world.
    std::string WhatIsAt(glm::vec2 point) const;
    // The object that would take a press at the target, itself or its nearest ancestor with a handler.
    static GameObject* PressableOf(GameObject* object);

    // "X is hidden", naming the hidden object above it that hides it: "X is hidden (Y is hidden)".
    static std::string WhyHidden(const GameObject& object);
    // "MainCanvas/PausePanel/ResumeButton", as the scene tree names it.
    static std::string PathOf(const GameObject* object);
    // The text of the object's label (its own Text, else the first shown one below it), or empty.
    static std::string LabelOf(const GameObject& object);

    // The screen as a player sees it: the shown texts, and the shown, interactable controls.
    std::vector<std::string> VisibleTexts() const;
    std::vector<std::string> PressableTargets() const;

private:
    std::vector<GameObject*> AllObjects() const;  // hierarchy order, hidden ones too

    Runtime& runtime_;
};
