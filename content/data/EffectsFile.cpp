/*
 * Parses the effects JSON into two maps, particle recipes and trail recipes, keyed by effect name,
 * and looks them up for callers. Parsing checks each entry's keys and ranges first, then that the
 * effects named by constants are present, so a gap among those shows up at load. Other names are
 * checked only when they are looked up.
 */
#include "content/data/EffectsFile.h"

#include "content/data/DataError.h"
#include "content/data/JsonField.h"

namespace {

constexpr float kBig = 1.0e4f;

// Settings go into optionals that stay empty when the key is absent, so a reader of the recipe can
// tell "not given" from a given zero.
ParticleRecipe ReadParticles(const JsonField& entry) {
    entry.ExpectKeys({"duration", "looping", "playOnAwake", "startLifetime", "startSpeed", "startSize",
                      "startColor", "gravityModifier", "emissionRate", "maxParticles", "shape", "coneAngle",
                      "radius", "axis", "simulationSpace", "endSizeScale", "endAlpha", "additive"});
    ParticleRecipe r;
    // With "radius": 2 in the entry, r.radius holds 2; without the key it is left untouched, and
    // no default is made up here.
    auto number = [&](const char* key, std::optional<float>& out, float min, float max) {
        if (entry.Has(key)) out = entry[key].Number(min, max);
    };
    auto flag = [&](const char* key, std::optional<bool>& out) {
        if (entry.Has(key)) out = entry[key].Bool();
    };
    number("duration", r.duration, 0.01f, kBig);
    flag("looping", r.looping);
    flag("playOnAwake", r.playOnAwake);
    number("startLifetime", r.startLifetime, 0.01f, kBig);
    number("startSpeed", r.startSpeed, 0.0f, kBig);
    number("startSize", r.startSize, 0.0f, kBig);
    if (entry.Has("startColor")) r.startColor = entry["startColor"].Rgba();
    number("gravityModifier", r.gravityModifier, -kBig, kBig);
    number("emissionRate", r.emissionRate, 0.0f, kBig);
    if (entry.Has("maxParticles")) r.maxParticles = entry["maxParticles"].Int(1, 100000);
    if (entry.Has("shape"))
        r.shape =
            entry["shape"].OneOf({"cone", "sphere"}) == "cone" ? ParticleShape::Cone : ParticleShape::Sphere;
    number("coneAngle", r.coneAngle, 0.0f, 180.0f);
    number("radius", r.radius, 0.0f, kBig);
    if (entry.Has("axis")) {
        glm::vec3 axis = entry["axis"].Vec3(-kBig, kBig);
        // The dot product is the squared length, and a zero vector has no direction to emit along.
        // The axis is stored as written, not normalised: [0,2,0] gives 4 here and stays [0,2,0].
        if (glm::dot(axis, axis) == 0.0f) entry["axis"].Fail("expected a direction, got [0,0,0]");
        r.axis = axis;
    }
    if (entry.Has("simulationSpace"))
        r.simulationSpace = entry["simulationSpace"].OneOf({"local", "world"}) == "local"
                                ? SimulationSpace::Local
                                : SimulationSpace::World;
    number("endSizeScale", r.endSizeScale, 0.0f, kBig);
    number("endAlpha", r.endAlpha, 0.0f, 1.0f);
    flag("additive", r.additive);
    return r;
}

TrailRecipe ReadTrail(const JsonField& entry) {
    entry.ExpectKeys({"time", "startWidth", "startColor"});
    TrailRecipe r;
    // Unlike the particle settings, an absent key falls back to the recipe's own initial value, so
    // defaults are changed in TrailRecipe, not here.
    r.time = entry["time"].NumberOr(r.time, 0.01f, kBig);
    r.startWidth = entry["startWidth"].NumberOr(r.startWidth, 0.0f, kBig);
    if (entry.Has("startColor")) r.startColor = entry["startColor"].Rgba();
    return r;
}

}  // namespace

EffectsFile EffectsFile::Parse(std::string_view text) {
    nlohmann::json document = JsonField::ParseDocument(text, kName);
    JsonField root = JsonField::Root(document, kName);
    root.ExpectKeys({"particles", "trails"});
    EffectsFile file;
    for (const auto& [name, entry] : root["particles"].Members())
        file.particles[name] = ReadParticles(entry);
    for (const auto& [name, entry] : root["trails"].Members())
        file.trails[name] = ReadTrail(entry);
    // Runs after the entries are read, so a bad value is reported before a missing effect. An
    // effect constant left out of this list is not noticed until its first lookup.
    for (const char* needed :
         {kDropZoneSmoke, kFireFlames, kFireSmoke, kEndingSparkles, kEngineExplosionSmoke, kExplosionFire,
          kExplosionFlash, kExplosionSmoke, kWaterSpray, kMissileFlame, kJetFlame})
        if (!file.particles.count(needed))
            root["particles"][needed].Fail("missing: the game needs this effect");
    for (const char* needed : {kSmokeTrail, kMissileTrail, kJetWingTrail})
        if (!file.trails.count(needed)) root["trails"][needed].Fail("missing: the game needs this trail");
    return file;
}

// The reference points into the map, so it must not outlive this EffectsFile. Uses find because
// operator[] would insert an empty recipe for an unknown name, and cannot be called on a const
// map.
const ParticleRecipe& EffectsFile::Particles(const std::string& name) const {
    auto found = particles.find(name);
    if (found == particles.end())
        throw DataError(kName, "particles." + name, "missing: the game needs this effect");
    return found->second;
}

const TrailRecipe& EffectsFile::Trail(const std::string& name) const {
    auto found = trails.find(name);
    if (found == trails.end()) throw DataError(kName, "trails." + name, "missing: the game needs this trail");
    return found->second;
}
