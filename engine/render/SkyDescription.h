#pragma once
#include <glm/glm.hpp>

// The sky, the light and the fog of a frame. Directions point from the scene towards the light or the
// body in the sky, in world space (+Y up). Colours are 0..1 RGB as shown on screen.
struct SkyDescription {
    bool night = false;  // a moon and stars instead of the sun

    glm::vec3 zenithColor{0.23f, 0.50f, 0.86f};   // straight up
    glm::vec3 horizonColor{0.74f, 0.87f, 0.96f};  // at the horizon, where the gradient meets the fog
    glm::vec3 groundColor{0.62f, 0.74f, 0.80f};   // below the horizon (seen past the edge of the world)

    glm::vec3 bodyDirection = glm::normalize(glm::vec3(-0.45f, 0.62f, 0.64f));  // the sun or the moon
    glm::vec3 bodyColor{1.0f, 0.96f, 0.82f};
    float bodyRadiusDegrees = 2.2f;
    float starBrightness = 0.0f;  // 0 hides the stars; night skies use about 1

    glm::vec3 fogColor{0.74f, 0.87f, 0.96f};
    // Fog is exp(-(density * distance)^2): thin nearby, thick towards the far plane.
    float fogDensity = 0.0028f;

    glm::vec3 lightDirection = glm::normalize(glm::vec3(-0.45f, 0.62f, 0.64f));
    glm::vec3 lightColor{0.86f, 0.82f, 0.74f};
    glm::vec3 ambientSkyColor{0.50f, 0.56f, 0.66f};     // ambient on faces that look up
    glm::vec3 ambientGroundColor{0.32f, 0.31f, 0.30f};  // ambient on faces that look down

    static SkyDescription Day();
    static SkyDescription Night();
    // The density at which fog hides about 98% of what is `distance` away.
    static float FogDensityForDistance(float distance);
};
