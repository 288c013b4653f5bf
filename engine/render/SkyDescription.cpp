/*
 * Supplies the day and night presets and the fog density formula; day is simply the struct's
 * defaults.
 */
#include "engine/render/SkyDescription.h"

#include <algorithm>

SkyDescription SkyDescription::Day() {
    return SkyDescription{};
}

SkyDescription SkyDescription::Night() {
    SkyDescription sky;
    sky.night = true;
    sky.zenithColor = {0.015f, 0.025f, 0.08f};
    sky.horizonColor = {0.09f, 0.13f, 0.25f};
    sky.groundColor = {0.06f, 0.08f, 0.14f};
    sky.bodyDirection = glm::normalize(glm::vec3(0.5f, 0.5f, 0.7f));
    sky.bodyColor = {0.92f, 0.94f, 1.0f};
    sky.bodyRadiusDegrees = 1.8f;
    sky.starBrightness = 1.0f;
    sky.fogColor = {0.09f, 0.13f, 0.25f};
    sky.fogDensity = 0.0026f;
    // The moonlight comes from where the moon is drawn, and is already unit length.
    sky.lightDirection = sky.bodyDirection;
    sky.lightColor = {0.42f, 0.48f, 0.66f};
    sky.ambientSkyColor = {0.16f, 0.19f, 0.30f};
    sky.ambientGroundColor = {0.07f, 0.07f, 0.10f};
    return sky;
}

// Example: 700 gives about 0.0028. Distances below 0.001 count as 0.001, which avoids dividing by
// zero.
float SkyDescription::FogDensityForDistance(float distance) {
    // exp(-x^2) = 0.02 at x = 1.978.
    return 1.978f / std::max(distance, 1e-3f);
}
