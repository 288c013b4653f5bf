#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"

// A headless runtime with one canvas whose reference resolution matches the screen, so canvas units
// are pixels (y up, from the bottom left), and helpers to put boxes on it and touch them.
struct UiTestScene {
    Runtime rt;
    InputSystem& input;
    GameObject* canvasObject;
    Canvas* canvas;

    explicit UiTestScene(glm::vec2 screen = {1920.0f, 1080.0f}) : input(rt.Get<InputSystem>()) {
        input.SetScreenSize(screen);
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvas->referenceResolution = screen;
    }

    // An object with a rect at `bottomLeft` (canvas units from the parent's bottom left) of `size`.
    GameObject* Box(const std::string& name, GameObject* parent, glm::vec2 bottomLeft, glm::vec2 size) {
        GameObject* o = GameObject::Create(name, parent ? parent : canvasObject);
        auto* r = o->AddComponent<RectTransform>();
        r->anchorMin = r->anchorMax = r->pivot = glm::vec2(0.0f);
        r->anchoredPosition = bottomLeft;
        r->sizeDelta = size;
        return o;
    }
    // A box with an image that takes touches.
    GameObject* Panel(const std::string& name, GameObject* parent, glm::vec2 bottomLeft, glm::vec2 size) {
        GameObject* o = Box(name, parent, bottomLeft, size);
        o->AddComponent<UiImage>();
        return o;
    }

    // The centre of an object's rect in window pixels (top left, y down), as the window feeds them.
    glm::vec2 WindowCentre(const GameObject* o) const {
        auto placement = UiLayout::Place(o, input.screenSize());
        return placement ? placement->ToDrawRect(input.screenSize().y).Center() : glm::vec2(-1.0f);
    }

    void Frame() { rt.Step(1.0 / 60.0); }
    void Down(glm::vec2 window, int finger = 0) { input.FeedPointer(finger, window, true); }
    void Up(glm::vec2 window, int finger = 0) { input.FeedPointer(finger, window, false); }
    void Tap(glm::vec2 window, int finger = 0) {
        Down(window, finger);
        Frame();
        Up(window, finger);
        Frame();
    }
    void Tap(const GameObject* o) { Tap(WindowCentre(o)); }
};
