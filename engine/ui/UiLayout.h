#pragma once
#include <deque>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/UiDrawList.h"
#include "engine/ui/UiPlacement.h"

class Component;
class GameObject;
class Runtime;

// One frame's interface, laid out: every shown object under a shown, enabled canvas, with the
// graphics it draws and the raycast targets that take touches, in drawing order (canvases by sorting
// order then hierarchy order; within a canvas, an object's own graphics, then its children in order,
// later ones on top). Needs no window: touch routing runs on it headless.
class UiLayout {
public:
    struct Hit {
        GameObject* object = nullptr;
        UiRect rect;  // pixels from the top left
        std::optional<UiRect> clip;
    };

    explicit UiLayout(glm::vec2 screenSize) : screen_(screenSize) {}

    // Lays out again from scratch; a layout kept from frame to frame reuses its memory.
    void Build(Runtime& runtime);
    void SetScreenSize(glm::vec2 screenSize) { screen_ = screenSize; }
    // Appends the draw commands of what Build laid out. Call in the same frame as Build.
    void Paint(UiDrawList& out) const;

    // The topmost raycast target at a point in screen pixels from the bottom left (y up); null if none.
    GameObject* Raycast(glm::vec2 screenPoint) const;
    // The raycast targets in drawing order (the last is on top).
    const std::vector<Hit>& hits() const { return hits_; }
    glm::vec2 screenSize() const { return screen_; }

    // Where an object sits, laid out from the canvas at the top of its hierarchy for a screen of that
    // size, shown or not; empty when no canvas is above it.
    static std::optional<UiPlacement> Place(const GameObject* object, glm::vec2 screenSize);

private:
    enum class ItemKind { Graphic, Shine, PushClip, PopClip };
    struct Item {
        ItemKind kind;
        const Component* component;
        UiRect rect;
        float pixelScale;
        float rotation;
    };
    struct Layer {
        int order = 0;
        std::vector<Item> items;
    };

    void Walk(GameObject* object, const UiPlacement& placement, std::optional<UiRect> clip, size_t layer);
    size_t AddLayer(int order);

    glm::vec2 screen_;
    std::deque<Layer> layers_;  // the first usedLayers_ are this build's
    size_t usedLayers_ = 0;
    std::vector<size_t> drawOrder_;  // layer indexes, bottom first
    std::vector<Hit> hits_;
    std::vector<std::vector<Hit>> layerHits_;
};

// The interface of a runtime as draw commands for a screen of that size (pixels): what the renderer's
// frame needs in its `ui` list.
void BuildUiDrawList(Runtime& runtime, glm::vec2 screenSize, UiDrawList& out);
