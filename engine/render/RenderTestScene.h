#pragma once
#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/RenderFrame.h"

// A small scene for render tests and screenshots: grass to the horizon, a lake, a runway, an orange
// hangar box in the middle of the view, trees, smoke and fire, and an interface with a rounded "PLAY"
// button. It knows where things land on screen so tests can look there.
class RenderTestScene {
public:
    explicit RenderTestScene(glm::ivec2 viewportSize = {640, 360});

    RenderFrame Frame(const SkyDescription& sky) const;

    glm::ivec2 ViewportSize() const { return viewportSize_; }
    // Where to look: the hangar box fills this rectangle; the button and its label are here.
    UiRect BoxScreenRect() const;
    UiRect ButtonRect() const;
    UiRect ButtonLabelRect() const;  // the box the label is centred in
    // A band across the top of the view where only sky shows.
    UiRect SkyBand() const;

    glm::vec4 BoxColor() const { return {0.95f, 0.45f, 0.12f, 1.0f}; }
    glm::vec4 ButtonColor() const { return {0.16f, 0.45f, 0.95f, 1.0f}; }
    const Mesh& BoxMesh() const { return box_; }

    // Flat-shaded shapes the tests and benchmarks build from.
    static Mesh MakeBox(const glm::vec3& size, const glm::vec4& color);
    static Mesh MakeCone(float radius, float height, int sides, const glm::vec4& color);
    static Mesh MakeGround(float halfSize, const glm::vec4& color);

private:
    glm::ivec2 viewportSize_;
    RenderCamera camera_;
    Mesh ground_, box_, roof_, runway_, lake_, tree_, trunk_;
};
