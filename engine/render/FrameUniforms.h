#pragma once
#include <glm/glm.hpp>

#include "engine/render/RenderFrame.h"

// What every 3D shader knows about the frame, in one uniform buffer (std140: vec4s and mat4s only).
struct FrameUniforms {
    glm::mat4 viewProjection{1.0f};
    glm::vec4 cameraPosition{0.0f};
    glm::vec4 cameraRight{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec4 cameraUp{0.0f, 1.0f, 0.0f, 0.0f};
    glm::vec4 lightDirection{0.0f, 1.0f, 0.0f, 0.0f};  // towards the light
    glm::vec4 lightColor{1.0f};
    glm::vec4 ambientSky{0.5f};
    glm::vec4 ambientGround{0.3f};
    glm::vec4 fog{0.0f};  // rgb colour, w density

    static FrameUniforms From(const RenderCamera& camera, const SkyDescription& sky, glm::ivec2 viewportSize);

    // The matching GLSL block and the fog function, pasted into the 3D shaders.
    static const char* kGlsl;
    static constexpr unsigned kBindingPoint = 0;
};
