/*
 * Packs camera and sky into the block the 3D shaders read, and holds that block's GLSL text. The
 * struct and the text must list the same fields in the same order, because std140 matches them by
 * position.
 */
#include "engine/render/FrameUniforms.h"

FrameUniforms FrameUniforms::From(const RenderCamera& camera, const SkyDescription& sky,
                                  glm::ivec2 viewportSize) {
    FrameUniforms u;
    // A height of 0 counts as 1, avoiding a division by zero.
    const float aspect = static_cast<float>(viewportSize.x) / static_cast<float>(std::max(viewportSize.y, 1));
    u.viewProjection = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
    u.cameraPosition = glm::vec4(camera.position, 1.0f);
    u.cameraRight = glm::vec4(camera.Right(), 0.0f);
    u.cameraUp = glm::vec4(camera.Up(), 0.0f);
    // A zero vector cannot be normalised, so the light then comes from straight up.
    const glm::vec3 light =
        glm::length(sky.lightDirection) > 0.0f ? glm::normalize(sky.lightDirection) : glm::vec3(0, 1, 0);
    u.lightDirection = glm::vec4(light, 0.0f);
    u.lightColor = glm::vec4(sky.lightColor, 1.0f);
    u.ambientSky = glm::vec4(sky.ambientSkyColor, 1.0f);
    u.ambientGround = glm::vec4(sky.ambientGroundColor, 1.0f);
    u.fog = glm::vec4(sky.fogColor, std::max(sky.fogDensity, 0.0f));
    return u;
}

// With density 0.02 at 50 units, x is 1 and visibility about 0.37.
const char* FrameUniforms::kGlsl = R"(
layout(std140) uniform Frame {
    mat4 viewProjection;
    vec4 cameraPosition;
    vec4 cameraRight;
    vec4 cameraUp;
    vec4 lightDirection;
    vec4 lightColor;
    vec4 ambientSky;
    vec4 ambientGround;
    vec4 fog;
};
float FogVisibility(vec3 world) {
    float x = fog.w * length(world - cameraPosition.xyz);
    return exp(-x * x);
}
)";
