#pragma once
#include <map>
#include <string>
#include <string_view>

#include "content/data/ParticleRecipe.h"
#include "content/data/TrailRecipe.h"

// The game's particle effects and trails by name, read from effects.json: what a designer tunes about
// smoke, fire, spray and sparkles. Bad data throws a DataError; asking for a recipe the file lacks
// throws one naming the recipe.
struct EffectsFile {
    static constexpr const char* kName = "effects.json";

    // The effects the scenes are built with; the file must hold every one.
    static constexpr const char* kDropZoneSmoke = "dropZoneSmoke";
    static constexpr const char* kFireFlames = "fireFlames";  // sizes are per unit of a fire's size
    static constexpr const char* kFireSmoke = "fireSmoke";    // likewise
    static constexpr const char* kEndingSparkles = "endingSparkles";
    static constexpr const char* kEngineExplosionSmoke = "engineExplosionSmoke";
    // A crash's or a shot-down jet's blast: sizes, radii and speeds are per unit of the blast's scale.
    static constexpr const char* kExplosionFire = "explosionFire";
    static constexpr const char* kExplosionFlash = "explosionFlash";  // the glowing heart of the fire
    static constexpr const char* kExplosionSmoke = "explosionSmoke";
    static constexpr const char* kWaterSpray = "waterSpray";
    static constexpr const char* kSmokeTrail = "smokeTrail";
    // A homing missile's exhaust and the ribbon behind it; an enemy jet's exhaust and its wingtip ribbons.
    static constexpr const char* kMissileFlame = "missileFlame";
    static constexpr const char* kMissileTrail = "missileTrail";
    static constexpr const char* kJetFlame = "jetFlame";
    static constexpr const char* kJetWingTrail = "jetWingTrail";

    std::map<std::string, ParticleRecipe> particles;
    std::map<std::string, TrailRecipe> trails;

    static EffectsFile Parse(std::string_view text);
    const ParticleRecipe& Particles(const std::string& name) const;
    const TrailRecipe& Trail(const std::string& name) const;
};
