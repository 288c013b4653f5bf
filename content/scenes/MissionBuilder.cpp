/*
 * Turns a level's mission data into scene objects: tanker, coins, intel post, celebrity plane and
 * enemy jets, each with its colliders, markers and game components. Build puts the item spawner
 * straight under the level, then gathers the rest under one hidden "Mission" root that it returns
 * for a later reveal. The HUD bars and the loading cover come ready-made in MainGameParts, so they
 * must exist before Build runs. Missiles and spawned item groups are only registered as templates
 * here; their makers run later and so carry copies of the data they need. Hand-built meshes are
 * function statics, made on first use and shared afterwards.
 */
#include "content/scenes/MissionBuilder.h"

#include <cmath>
#include <string>

#include "content/data/EffectsFile.h"
#include "content/data/GameData.h"
#include "content/data/LevelData.h"
#include "content/models/ModelCatalog.h"
#include "content/models/Palette.h"
#include "content/models/Terrain.h"
#include "content/scenes/MainGameParts.h"
#include "content/scenes/SceneObjects.h"
#include "content/scenes/UiTheme.h"
#include "content/sounds/SoundRecipes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/effects/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/nav/MinimapMarker.h"
#include "engine/nav/WaypointIndicator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flight/AI_Jet.h"
#include "game/flight/CelebrityDistanceChecker.h"
#include "game/flight/CoinCollection.h"
#include "game/flight/ExplosionManager.h"
#include "game/flight/FuelFiller.h"
#include "game/flight/GameManager.h"
#include "game/flight/GetIntelDistanceChecker.h"
#include "game/flight/HomingMissileController.h"
#include "game/flight/LevelManager.h"
#include "game/flight/SpawnItemsManager.h"
#include "game/foundation/MainGameSoundHandler.h"

namespace {

// The marker sits on the object itself, while the waypoint indicator gets a child of its own. That
// child's name is part of the contract: BuildJetChain finds it again as "Indicator".
void Mark(GameObject* object, const char* icon, glm::vec4 color) {
    auto* marker = object->AddComponent<MinimapMarker>();
    marker->icon = icon;
    marker->color = color;
    SceneObjects::Empty("Indicator", object)->AddComponent<WaypointIndicator>()->hideWithin = 150.0f;
}

// The root carries the trigger, the chime and the pickup logic, and only the child model is scaled
// and spun, so the pickup radius stays 16 units whatever the model's scale. The position is in the
// parent's space. The index only makes the name, so equal numbers in different groups do no harm.
GameObject* Coin(GameObject* parent, glm::vec3 position, int index) {
    GameObject* coin = SceneObjects::Empty("Coin" + std::to_string(index), parent);
    coin->transform.localPosition = position;
    GameObject* model = SceneObjects::MeshObject("Model", coin, ModelCatalog::Shared().Get("Coin"));
    model->transform.localScale = glm::vec3(3.0f);  // big enough to read from a cockpit at speed
    auto* spin = model->AddComponent<Animator>();
    spin->spinAxis = {0.0f, 1.0f, 0.0f};
    // One full turn every three seconds.
    spin->degreesPerSecond = 120.0f;
    auto* volume = coin->AddComponent<SphereCollider>();
    volume->isTrigger = true;
    volume->radius = 16.0f;  // a pass close by takes it
    auto* chime = coin->AddComponent<AudioSource>();
    // The chime belongs to the pickup, so it must not sound just because a coin has appeared.
    chime->playOnAwake = false;
    chime->SetClip(SoundRecipes::Get("coin"));
    coin->AddComponent<MainGameSoundHandler>();
    coin->AddComponent<CoinCollection>();
    return coin;
}

// A pivot turning about the vertical at the circle's centre, with the flyer on its rim, nose along the
// way it goes.
GameObject* Circling(const std::string& name, GameObject* parent, const CirclingFlight& flight) {
    GameObject* pivot = SceneObjects::Empty(name + "Circle", parent);
    pivot->transform.localPosition = flight.center;
    auto* turn = pivot->AddComponent<Animator>();
    turn->spinAxis = {0.0f, 1.0f, 0.0f};
    // Linear speed over radius is the turn in radians per second: 60 units a second on a radius of
    // 600 is 0.1, or about 5.7 degrees a second, a lap in some 63 seconds. The radius must not be
    // zero. The speed's sign sets the direction of the turn.
    turn->degreesPerSecond = glm::degrees(flight.speed / flight.radius);
    GameObject* flyer = SceneObjects::Empty(name, pivot);
    flyer->transform.localPosition = {flight.radius, 0.0f, 0.0f};
    // A positive turn carries the flyer from +X towards -Z, the way the noses point here. A
    // negative speed runs the circle backwards, so the flyer needs half a turn or it would fly
    // tail first.
    if (flight.speed < 0.0f) flyer->transform.localRotation = Transform::Euler({0.0f, 180.0f, 0.0f});
    return flyer;
}

// The trail gets an object of its own so that it is drawn from that point of the parent, such as a
// wingtip. Its two-second life is a default that the recipe overload replaces.
GameObject* Trail(GameObject* parent, glm::vec3 at, glm::vec4 color, float width) {
    GameObject* tip = SceneObjects::Empty("Trail", parent);
    tip->transform.localPosition = at;
    auto* trail = tip->AddComponent<TrailRenderer>();
    trail->time = 2.0f;
    trail->startWidth = width;
    trail->startColor = color;
    return tip;
}

// The plain overload takes the recipe's colour and width; the time has to be set after it, since
// it writes its own.
GameObject* Trail(GameObject* parent, glm::vec3 at, const TrailRecipe& look) {
    GameObject* tip = Trail(parent, at, look.startColor, look.startWidth);
    tip->GetComponent<TrailRenderer>()->time = look.time;
    return tip;
}

const Mesh& FuelRing() {
    static const Mesh mesh = [] {
        MeshBuilder b;
        // The quarter turn about X stands the ring up so that its hole faces along Z, the line on
        // which BuildTanker spaces the rings. The outer radius is 1, so the scale given there is
        // the ring's radius in units.
        b.Push().Rotate(90.0f, {1, 0, 0});
        b.Ring(0.92f, 1.0f, 40, {1.9f, 1.25f, 0.35f, 1.0f});
        b.Pop();
        return b.Build("FuelRing", true);
    }();
    return mesh;
}

// The post is modelled with the ground at height zero, and BuildIntelPost places that origin on
// the terrain. Boxes are given by their centre, so the main hut, 8 high, sits at 4 and the side
// huts, 6 high, at 3. Change a height and its centre has to follow.
const Mesh& RadarPost() {
    static const Mesh mesh = [] {
        MeshBuilder b;
        b.Box({0.0f, 4.0f, 0.0f}, {22.0f, 8.0f, 16.0f}, Palette::kDarkGrey);
        b.Cylinder({0.0f, 8.0f, 0.0f}, {0.0f, 30.0f, 0.0f}, 1.4f, 8, Palette::kGrey);
        b.Push().Translate({0.0f, 34.0f, 0.0f}).Rotate(-30.0f, {1, 0, 0});
        b.Frustum({0.0f, 0.0f, 0.0f}, {0.0f, 4.0f, 0.0f}, 2.0f, 11.0f, 16, Palette::kLightGrey);
        b.Pop();
        b.Sphere({0.0f, 40.0f, 0.0f}, 1.2f, 1, {2.0f, 0.3f, 0.25f, 1.0f});
        for (float x : {-30.0f, 30.0f}) {
            b.Box({x, 3.0f, 18.0f}, {12.0f, 6.0f, 10.0f}, Palette::kDarkRed);
            b.Cylinder({x, 0.0f, -20.0f}, {x, 18.0f, -20.0f}, 0.6f, 6, Palette::kGrey);
        }
        return b.Build("RadarPost");
    }();
    return mesh;
}

// The tanker's lights, on the cargo plane model it flies: red on the left wingtip, green on the right,
// white on the tail, and red beacons over and under the hull. Their colours are far over full so they
// still glow through the night's dim light and fog.
const Mesh& TankerLights() {
    static const Mesh mesh = [] {
        glm::vec3 low(0.0f), high(0.0f);
        const Mesh& body = ModelCatalog::Shared().Plane("Cargo").body;
        // The bounds start from a real vertex, because starting from zero would stretch them to
        // take in the origin. A body without vertices leaves both corners at zero, and all the
        // lights then gather there.
        if (!body.vertices.empty()) low = high = body.vertices.front().position;
        for (const MeshVertex& v : body.vertices) {
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
        }
        // Halfway up the hull: bounds from -4 to 10 put the wingtip lights at 3.
        const float wingY = 0.5f * (low.y + high.y);
        MeshBuilder b;
        b.Sphere({low.x, wingY, 0.0f}, 2.0f, 1, {6.0f, 0.5f, 0.4f, 1.0f});
        b.Sphere({high.x, wingY, 0.0f}, 2.0f, 1, {0.4f, 6.0f, 0.9f, 1.0f});
        // The nose points to -Z, so the largest Z is the tail.
        b.Sphere({0.0f, high.y * 0.8f, high.z}, 1.6f, 1, {5.0f, 5.0f, 5.0f, 1.0f});
        b.Sphere({0.0f, high.y * 0.7f, 0.0f}, 1.0f, 1, {6.0f, 0.8f, 0.3f, 1.0f});
        b.Sphere({0.0f, low.y, 0.0f}, 1.0f, 1, {6.0f, 0.8f, 0.3f, 1.0f});
        return b.Build("TankerLights");
    }();
    return mesh;
}

}  // namespace

// The fire is on the root and the flash and smoke are on its children, so showing the root shows
// all three. The root is made hidden, which keeps the blast from playing as soon as it is built.
GameObject* MissionBuilder::Explosion(const EffectsFile& effects, const std::string& name, GameObject* parent,
                                      float scale) {
    GameObject* blast = SceneObjects::Empty(name, parent, false);
    auto* fire = blast->AddComponent<ParticleSystem>();
    effects.Particles(EffectsFile::kExplosionFire).ApplyTo(*fire);
    GameObject* flashObject = SceneObjects::Empty("Flash", blast);
    auto* flash = flashObject->AddComponent<ParticleSystem>();
    effects.Particles(EffectsFile::kExplosionFlash).ApplyTo(*flash);
    GameObject* smokeObject = SceneObjects::Empty("Smoke", blast);
    auto* smoke = smokeObject->AddComponent<ParticleSystem>();
    effects.Particles(EffectsFile::kExplosionSmoke).ApplyTo(*smoke);
    // This has to come after ApplyTo, which would otherwise write the recipe's own values over the
    // scaled ones. Radius, size and speed grow together, so the blast keeps its proportions: at
    // 1.6 it starts and spreads 1.6 times as wide.
    for (ParticleSystem* part : {fire, flash, smoke}) {
        part->radius *= scale;
        part->startSize *= scale;
        part->startSpeed *= scale;
    }
    return blast;
}

// Must run before anything asks the runtime for a missile by kMissileTemplate; nothing is created
// here, only the recipe for making one is stored.
void MissionBuilder::RegisterMissileTemplate(const EffectsFile& effects) {
    // The looks are copied: a missile is made long after the scene's build, from the template alone.
    const ParticleRecipe flameLook = effects.Particles(EffectsFile::kMissileFlame);
    const TrailRecipe trailLook = effects.Trail(EffectsFile::kMissileTrail);
    Runtime::Current().RegisterTemplate(kMissileTemplate, [flameLook, trailLook](GameObject* parent) {
        GameObject* missile = SceneObjects::Empty("HomingMissile", parent);
        GameObject* model = SceneObjects::MeshObject("Model", missile, ModelCatalog::Shared().Get("Missile"));
        model->transform.localScale = glm::vec3(1.6f);
        auto* body = missile->AddComponent<Rigidbody>();
        // Kinematic and without gravity, the missile is moved by its homing controller and not by
        // the physics, while the trigger volume still reports what it touches.
        body->isKinematic = true;
        body->useGravity = false;
        auto* volume = missile->AddComponent<SphereCollider>();
        volume->isTrigger = true;
        volume->radius = 6.0f;
        // The flame starts hidden and is handed to the controller as jetFire. The trail hangs
        // under it, so smoke and flame appear together.
        GameObject* flame = SceneObjects::Empty("JetFire", missile, false);
        flame->transform.localPosition = {0.0f, 0.0f, 3.0f};
        flameLook.ApplyTo(*flame->AddComponent<ParticleSystem>());
        Trail(flame, {0.0f, 0.0f, 0.0f}, trailLook);
        auto* homing = missile->AddComponent<HomingMissileController>();
        homing->speed = 260.0f;
        homing->rotationSpeed = 3.0f;
        homing->jetFire = flame;
        return missile;
    });
}

GameObject* MissionBuilder::Build(MainGameParts& parts, const LevelData& data, LevelManager& level,
                                  GameObject* levelObject, int index) {
    // This comes before the finale check and hangs under the level, not the mission root: a level
    // without a mission finale can have spawned items too, and a hidden parent would hide the
    // spawner with it.
    if (data.missionObjects.spawnItems) BuildSpawnItems(parts, data, levelObject, index);
    if (data.finale == MissionFinale::None) return nullptr;
    GameObject* mission = SceneObjects::Empty("Mission", levelObject, false);
    const LevelData::MissionObjects& m = data.missionObjects;
    // A level may set several of these at once. Each is tested here because the helpers
    // dereference their optional data without looking.
    if (m.fuelFiller) BuildTanker(parts, data, mission);
    for (size_t i = 0; i < m.coins.size(); ++i)
        Coin(mission, m.coins[i], static_cast<int>(i));
    if (m.intelTarget) BuildIntelPost(parts, data, level, mission);
    if (m.celebrity) BuildCelebrity(parts, data, level, mission);
    if (!m.enemyJets.empty()) BuildJetChain(parts, data, mission);
    return mission;
}

void MissionBuilder::BuildTanker(MainGameParts& parts, const LevelData& data, GameObject* mission) {
    const MissionData::Tanker& tanker = *data.missionObjects.fuelFiller;
    // The pose belongs to this outer object and the 1.5 scale only to the model inside, so the
    // hose and the refuelling volume keep their sizes in plain units.
    GameObject* object = SceneObjects::Posed("Tanker", mission, tanker.pose);
    GameObject* model = SceneObjects::PlaneModel(object, ModelCatalog::Shared().Plane("Cargo"), nullptr);
    model->transform.localScale = glm::vec3(1.5f);
    // The lights hang under the model because their places were measured on its unscaled body; its
    // scale then moves both alike.
    SceneObjects::MeshObject("Lights", model, TankerLights());
    // Under the night sky the dark hull vanishes into the fog: a lighter coat keeps its shape in view.
    if (data.currentSkybox == skybox::Night)
        if (auto* hull = model->GetComponent<MeshRenderer>()) hull->tint = {2.4f, 2.4f, 2.4f, 1.0f};
    // The hose and its basket trail from the tail into the volume.
    GameObject* hose = SceneObjects::MeshObject("Hose", object, []() -> const Mesh& {
        static const Mesh mesh = [] {
            MeshBuilder b;
            // The hose drops from just under the hull at Z 14 to nine units below at Z 70, and the
            // basket opens from there, its radius going from 0.6 to 2.2.
            b.Cylinder({0.0f, -2.0f, 14.0f}, {0.0f, -9.0f, 70.0f}, 0.35f, 6, Palette::kDarkGrey);
            b.Frustum({0.0f, -9.0f, 70.0f}, {0.0f, -9.5f, 74.0f}, 0.6f, 2.2f, 10, {1.8f, 1.2f, 0.3f, 1.0f});
            return b.Build("FuelHose");
        }();
        return mesh;
    }());
    (void)hose;
    GameObject* volume = SceneObjects::Empty("RefuelVolume", object);
    // Half the depth plus 20 keeps the near face 20 units behind the tanker's origin whatever the
    // depth. With a depth of 120 the centre is at 80 and the volume runs from 20 to 140, with the
    // basket at 74 inside it.
    volume->transform.localPosition = {0.0f, -10.0f, tanker.size.z * 0.5f + 20.0f};
    auto* box = volume->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = tanker.size;
    for (int i = 0; i < 4; ++i) {
        GameObject* ring = SceneObjects::MeshObject("Ring" + std::to_string(i), volume, FuelRing());
        // Four rings at even steps from the far face to the near one: a depth of 120 gives 60, 20,
        // -20 and -60. Dividing by 3 and not 4 is what puts the last ring on the face.
        ring->transform.localPosition = {0.0f, 0.0f, tanker.size.z * (0.5f - static_cast<float>(i) / 3.0f)};
        // Half the smaller side lets the ring fit the box both ways: 40 wide and 30 high gives a
        // radius of 15.
        ring->transform.localScale = glm::vec3(std::min(tanker.size.x, tanker.size.y) * 0.5f);
    }
    // The marker goes on the volume, not the plane, so the player is led to where the fuel is
    // taken.
    Mark(volume, "circle", {1.0f, 0.7f, 0.2f, 1.0f});
    auto* filler = volume->AddComponent<FuelFiller>();
    filler->fuelFillbar = parts.fuelBar;
}

void MissionBuilder::BuildIntelPost(MainGameParts& parts, const LevelData& data, LevelManager& level,
                                    GameObject* mission) {
    glm::vec3 at = *data.missionObjects.intelTarget;
    // This only ever raises the post: a target at height 0 over ground at 35 goes to 35, while one
    // set above the ground keeps its height.
    at.y = std::max(at.y, TerrainHeight(at.x, at.z));
    GameObject* post = SceneObjects::Empty("IntelTarget", mission);
    post->transform.localPosition = at;
    SceneObjects::MeshObject("RadarPost", post, RadarPost());
    Mark(post, "circle", {1.0f, 0.3f, 0.25f, 1.0f});
    auto* checker = post->AddComponent<GetIntelDistanceChecker>();
    checker->SetEnabled(false);  // the level switches it on when the flight begins
    checker->distanceIndicator = parts.intelDistanceBar;
    checker->downloadingIndicator = parts.downloadBar;
    checker->veryCloseDistance = parts.tooCloseWarning;
    checker->counterText = parts.intelCounter;
    // The checker was left disabled above, and this pointer is how the level reaches it to switch
    // it on.
    level.intelDistanceChecker = checker;
}

void MissionBuilder::BuildCelebrity(MainGameParts& parts, const LevelData& data, LevelManager& level,
                                    GameObject* mission) {
    const MissionData::Celebrity& who = *data.missionObjects.celebrity;
    // Circling returns the flyer on the rim, not the pivot, so the model, trail, marker and
    // distance check added to it all travel with the plane.
    GameObject* plane = Circling("Celebrity", mission, who.flight);
    SceneObjects::PlaneModel(plane, ModelCatalog::Shared().Plane(who.look), nullptr);
    Trail(plane, {0.0f, 0.0f, 6.0f}, {1.0f, 0.85f, 0.4f, 0.5f}, 1.2f);
    Mark(plane, "circle", {1.0f, 0.85f, 0.3f, 1.0f});
    auto* checker = plane->AddComponent<CelebrityDistanceChecker>();
    checker->SetEnabled(false);  // the level switches it on when the flight begins
    checker->distanceIndicator = parts.celebrityDistanceBar;
    checker->outOfRangePanel = parts.outOfRangeWarning;
    checker->counterText = parts.celebrityCounter;
    level.distanceChecker = checker;
}

// Builds the jets as a linked chain in data order: the first is active, the others wait hidden,
// and each holds the next one to show. With three jets, 0 leads to 1, 1 to 2, and 2 is marked as
// last.
void MissionBuilder::BuildJetChain(MainGameParts& parts, const LevelData& data, GameObject* mission) {
    const std::vector<CirclingFlight>& chain = data.missionObjects.enemyJets;
    AI_Jet* previous = nullptr;
    for (size_t i = 0; i < chain.size(); ++i) {
        GameObject* jetObject = Circling("EnemyJet" + std::to_string(i), mission, chain[i]);
        jetObject->tag = "AI_Jet";
        jetObject->layer = ExplosionManager::kObstacleLayer;  // ramming one is a crash
        // Larger than life, so a jet reads from the launch range.
        jetObject->AddComponent<BoxCollider>()->size = {26.0f, 10.0f, 34.0f};
        auto* jet = jetObject->AddComponent<AI_Jet>();
        jet->planeBody = SceneObjects::MeshObject("Body", jetObject, ModelCatalog::Shared().Get("EnemyJet"));
        // Only the body is scaled. The beacons at 7.5 and the trails at 7 to each side are in the
        // jet's unscaled space, so a new scale here means moving them to match the wingtips.
        jet->planeBody->transform.localScale = glm::vec3(1.7f);
        GameObject* lights = SceneObjects::Empty("Lights", jetObject);
        SceneObjects::MeshObject("Beacons", lights, []() -> const Mesh& {
            static const Mesh mesh = [] {
                MeshBuilder b;
                b.Sphere({-7.5f, 0.3f, 1.5f}, 0.35f, 1, {2.0f, 0.2f, 0.2f, 1.0f});
                b.Sphere({7.5f, 0.3f, 1.5f}, 0.35f, 1, {0.2f, 2.0f, 0.3f, 1.0f});
                return b.Build("JetBeacons");
            }();
            return mesh;
        }());
        jet->lights = lights;
        GameObject* trails = SceneObjects::Empty("Trails", jetObject);
        for (float side : {-1.0f, 1.0f})
            Trail(trails, {side * 7.0f, 0.3f, 2.0f}, parts.data.effects.Trail(EffectsFile::kJetWingTrail));
        jet->trails = trails;
        GameObject* exhaust = SceneObjects::Empty("JetParticles", jetObject);
        exhaust->transform.localPosition = {0.0f, 0.0f, 8.0f};
        parts.data.effects.Particles(EffectsFile::kJetFlame)
            .ApplyTo(*exhaust->AddComponent<ParticleSystem>());
        jet->jetParticles = exhaust;
        jet->explosion = Explosion(parts.data.effects, "Explosion", jetObject, 1.6f);
        GameObject* blastCam = SceneObjects::Empty("BlastCam", jetObject, false);
        // Ahead of the jet, to its left and above, about 77 units off, and turned back on the
        // explosion. As a child of the jet it keeps that view wherever on the circle the jet is
        // hit.
        blastCam->transform.localPosition = {-45.0f, 18.0f, -60.0f};
        auto* view = blastCam->AddComponent<VirtualCamera>();
        view->priority = 0;
        view->fieldOfView = 50.0f;
        view->lookAt = jet->explosion;
        jet->planeBlastCam = blastCam;
        Mark(jetObject, "circle", {1.0f, 0.25f, 0.2f, 1.0f});
        // Mark has to run first, since it creates this child.
        jet->wayPointIndicator = jetObject->FindChild("Indicator");
        jet->isLast = i + 1 == chain.size();
        // Only the flyer is hidden, not its pivot, so once the mission is shown a waiting jet's
        // circle goes on turning and the jet appears part-way round it.
        if (i > 0) jetObject->SetActive(false);  // the one before shows it when it falls
        if (previous) previous->nextJet = jetObject;
        previous = jet;
    }
}

void MissionBuilder::BuildSpawnItems(MainGameParts& parts, const LevelData& data, GameObject* levelObject,
                                     int index) {
    const MissionData::SpawnItems& items = *data.missionObjects.spawnItems;
    // The level's index keeps the template names apart, so one level's groups cannot replace
    // another's: index 2 gives "Level2.SpawnedCoins".
    const std::string coins = "Level" + std::to_string(index) + ".SpawnedCoins";
    const std::string props = "Level" + std::to_string(index) + ".SpawnedProps";
    // The group templates stand at the world's origin with the items inside them where they go.
    Runtime::Current().RegisterTemplate(coins, [positions = items.coins](GameObject* parent) {
        GameObject* group = SceneObjects::Empty("SpawnedCoins", parent);
        for (size_t i = 0; i < positions.size(); ++i)
            Coin(group, positions[i], static_cast<int>(i));
        return group;
    });
    Runtime::Current().RegisterTemplate(props, [placed = items.props](GameObject* parent) {
        GameObject* group = SceneObjects::Empty("SpawnedProps", parent);
        for (const PropData& prop : placed) {
            PropData grounded = prop;
            // A prop's height is given above the ground, so 5 over terrain at 40 ends up at 45;
            // coins, by contrast, keep the height in the data. The sum is made on a copy because
            // the stored list serves every later making of the group and must keep its original
            // heights.
            grounded.pose.position.y += TerrainHeight(prop.pose.position.x, prop.pose.position.z);
            SceneObjects::Prop(group, grounded);
        }
        return group;
    });
    GameObject* spawner = SceneObjects::Empty("ItemSpawner", levelObject);
    auto* manager = spawner->AddComponent<SpawnItemsManager>();
    manager->loadingPanel = parts.loadingCover;  // the loading cover, not the failed level's
    // The manager gets names, not objects, so these have to be the same strings the templates were
    // registered under.
    manager->spawnitems = coins;
    manager->spawnitems2 = props;
}
