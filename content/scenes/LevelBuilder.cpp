/*
 * Turns each level's data into a tree of game objects under a root that starts inactive, and hands
 * that root to the game. For one level it copies the settings, builds the opening tour, then the
 * mission's objects, then any mission finale, and last the chain of checkpoints. That order
 * matters: the checkpoints take the fires' particle systems made for the mission, and the finale
 * is hung on the chain's last checkpoint. Shared pieces of the HUD, such as the bars and the
 * capture screen, are only pointed to through the parts passed in. The helpers at the top find the
 * ground height and make meshes, triggers and effects.
 */
#include "content/scenes/LevelBuilder.h"

#include <algorithm>
#include <string>

#include "content/models/AirfieldModel.h"
#include "content/models/CheckpointRingModel.h"
#include "content/models/ModelCatalog.h"
#include "content/models/Palette.h"
#include "content/models/Terrain.h"
#include "content/scenes/BorrowedMesh.h"
#include "content/scenes/CanvasOrder.h"
#include "content/scenes/MainGameParts.h"
#include "content/scenes/MissionBuilder.h"
#include "content/scenes/SceneObjects.h"
#include "content/scenes/TutorialBuilder.h"
#include "content/scenes/UiKit.h"
#include "content/scenes/UiTheme.h"
#include "engine/core/GameObject.h"
#include "engine/effects/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/nav/MinimapMarker.h"
#include "engine/nav/WaypointIndicator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/common/Required.h"
#include "game/controls/CameraMovement.h"
#include "game/flight/AltitudeLimiter.h"
#include "game/flight/CheckPoint.h"
#include "game/flight/DemoFinale.h"
#include "game/flight/GameManager.h"
#include "game/flight/LevelManager.h"
#include "game/flight/Plane.h"
#include "game/flight/StartingCutsceneManager.h"
#include "game/presentation/FireFollowsParticles.h"
#include "game/presentation/HideOthersWhileShown.h"

namespace {

// What stands under a point: the runway's surface on the airfield, else the terrain.
float GroundUnder(glm::vec3 p) {
    using L = AirfieldLayout;
    // The runway is centred on the origin, so half its width and length bound it. Only x and z are
    // read; the height passed in plays no part.
    bool onRunway = std::abs(p.x) <= L::kRunwayWidth * 0.5f && std::abs(p.z) <= L::kRunwayLength * 0.5f;
    return onRunway ? L::kRunwayTop : TerrainHeight(p.x, p.z);
}

// Lifts a point that lies below the ground and leaves a higher one where it is. With ground at 12,
// a y of 5 becomes 12 and a y of 30 stays 30.
glm::vec3 OnGround(glm::vec3 p) {
    return {p.x, std::max(p.y, GroundUnder(p)), p.z};
}

// The size is the full extent of the box in the object's own axes, so the box turns with the
// object.
BoxCollider* Trigger(GameObject* object, glm::vec3 size) {
    auto* box = object->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    return box;
}

// A bull's-eye on the ground, 40 m across: where the supplies are to land.
const Mesh& DropTarget() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid
    // and all drop zones share one mesh.
    static const Mesh mesh = [] {
        MeshBuilder b;
        const glm::vec4 red{1.6f, 0.35f, 0.25f, 1.0f};
        const glm::vec4 white{1.7f, 1.7f, 1.6f, 1.0f};
        // From the outside in: ring 0 spans 15 to 20 m in red, ring 1 spans 10 to 15 m in white,
        // and ring 3 closes the middle with an inner radius of 0. Each is 0.05 higher than the one
        // before, so no two lie in the same plane.
        for (int ring = 0; ring < 4; ++ring) {
            b.Push().Translate({0.0f, 0.05f * static_cast<float>(ring), 0.0f});
            b.Ring(static_cast<float>(3 - ring) * 5.0f, static_cast<float>(4 - ring) * 5.0f, 32,
                   ring % 2 ? white : red);
            b.Pop();
        }
        // Above the highest ring, which sits at 0.15, so the disc is not hidden in it.
        b.Push().Translate({0.0f, 0.25f, 0.0f});
        b.Disc(4.0f, 24, white);
        b.Pop();
        return b.Build("DropTarget");
    }();
    return mesh;
}

// The landing zone's glowing frame on the runway, with chevrons pointing the way to land.
Mesh LandingFrame(float width, float length) {
    MeshBuilder b;
    const glm::vec4 glow = Palette::kCheckpoint;
    // Half extents, since the frame is built around its own centre; t is the thickness of the
    // border.
    const float w = width * 0.5f, l = length * 0.5f, t = 1.2f;
    b.Box({-w, 0.0f, 0.0f}, {t, 0.3f, length}, glow);
    b.Box({w, 0.0f, 0.0f}, {t, 0.3f, length}, glow);
    b.Box({0.0f, 0.0f, l}, {width, 0.3f, t}, glow);
    b.Box({0.0f, 0.0f, -l}, {width, 0.3f, t}, glow);
    // Pairs of slanted bars every 90 units, from 60 inside the +z end and stopping 40 short of the
    // other. A length of 400 gives z = 140, 50, -40 and -130; a length of 100 or less gives none.
    for (float z = l - 60.0f; z > -l + 40.0f; z -= 90.0f) {
        b.Push().Translate({-w * 0.3f, 0.0f, z}).Rotate(-35.0f, {0, 1, 0});
        b.Box({0.0f, 0.0f, 0.0f}, {w * 0.7f, 0.3f, t * 1.5f}, glow);
        b.Pop();
        b.Push().Translate({w * 0.3f, 0.0f, z}).Rotate(35.0f, {0, 1, 0});
        b.Box({0.0f, 0.0f, 0.0f}, {w * 0.7f, 0.3f, t * 1.5f}, glow);
        b.Pop();
    }
    return b.Build("LandingFrame", true);
}

// Callers that scale an effect do so on the returned system, after the recipe has been applied,
// because they multiply the values it left there.
ParticleSystem* Effect(GameObject* parent, const ParticleRecipe& recipe) {
    auto* effect = parent->AddComponent<ParticleSystem>();
    recipe.ApplyTo(*effect);
    return effect;
}

}  // namespace

// Levels are added in the order of the data, so a level's place in the game's list is also its
// index in the data.
void LevelBuilder::Build(MainGameParts& parts) {
    for (size_t i = 0; i < parts.data.levels.size(); ++i)
        parts.game->levels.push_back(BuildLevel(parts, static_cast<int>(i)));
}

// Builds the opening's root, caption and cameras, and fills the tour component with the cameras in
// the order of the shots. The caller owns the tour component and must have added it before.
GameObject* LevelBuilder::Tour(MainGameParts& parts, const LevelData& data, GameObject* level,
                               StartingCutsceneManager& tour) {
    GameObject* opening = SceneObjects::Empty("StartingCutscene", level, false);
    tour.hasSound = data.startingCutsceneSound;
    // The tour shows the level, not the instruments: the HUD waits for the flight, and the level's
    // name and mission are written under the pictures.
    opening->AddComponent<HideOthersWhileShown>()->others = {parts.game->mainControlsCanvas->gameObject()};
    Canvas* canvas = UiKit::MakeCanvas("Caption", CanvasOrder::kCaption, opening);
    GameObject* banner = UiKit::Panel("Banner", canvas->gameObject(),
                                      UiBox::At({0.5f, 0.0f}, {0.0f, 70.0f}, {1200.0f, 170.0f}),
                                      UiTheme::panel, UiTheme::radius);
    UiKit::Label("Name", banner, UiBox::At({0.5f, 1.0f}, {0.0f, -16.0f}, {1140.0f, 64.0f}), data.name,
                 UiTheme::headingSize, UiTheme::gold, TextAnchor::MiddleCenter, true);
    UiKit::Label("Mission", banner, UiBox::At({0.5f, 0.0f}, {0.0f, 18.0f}, {1140.0f, 70.0f}),
                 parts.data.texts.Get(data.missionText), UiTheme::bodySize, UiTheme::text,
                 TextAnchor::MiddleCenter);
    for (size_t i = 0; i < data.startingCutscene.size(); ++i) {
        const CameraShot& shot = data.startingCutscene[i];
        // Below the chase camera (10) until its turn, above it and every camera before it after: the
        // tour adds 5, 10, 20, ... in turn.
        VirtualCamera* cam = SceneObjects::ShotCamera("Tour" + std::to_string(i), opening, shot, 6, false);
        // Shots follow each other at two-second steps, so the third one's movement waits 4
        // seconds. Without the delay it would run before its shot is on screen. A shot may have no
        // tween.
        const float shownAt = 2.0f * static_cast<float>(i);
        if (auto* move = cam->gameObject()->GetComponent<Tween>()) move->delay = shownAt;
        if (shot.fingerTurn) {
            // The finger turns it about the vertical, pitched 20 degrees down as the turner holds it.
            cam->lookAt.reset();
            // Yaw 0 looks along -z, hence the negated components: a target straight along -z gives
            // 0 degrees and one along -x gives 90. The target's height is ignored because the
            // pitch is fixed.
            const glm::vec3 way = shot.lookAt - shot.position;
            const float yaw = glm::degrees(std::atan2(-way.x, -way.z));
            cam->transform().localRotation = Transform::Euler({-20.0f, yaw, 0.0f});
            cam->gameObject()->AddComponent<CameraMovement>();
        }
        tour.cam.push_back(cam);
    }
    return opening;
}

// Builds an inactive cutscene with one camera, an optional caption and its props. The camera's
// priority of 40 puts it above the chase camera's 10 as soon as the cutscene is shown.
GameObject* LevelBuilder::Cutscene(MainGameParts& parts, const char* name, GameObject* level,
                                   const CutsceneData& data) {
    GameObject* cutscene = SceneObjects::Empty(name, level, false);
    SceneObjects::ShotCamera("Shot", cutscene, data.camera, 40, true);
    if (!data.caption.empty()) {
        Canvas* canvas = UiKit::MakeCanvas("Caption", CanvasOrder::kCaption, cutscene);
        GameObject* banner = UiKit::Panel("Banner", canvas->gameObject(),
                                          UiBox::At({0.5f, 0.0f}, {0.0f, 110.0f}, {1100.0f, 120.0f}),
                                          UiTheme::panel, UiTheme::radius);
        UiKit::Label("Text", banner, UiBox::Fill(16.0f), parts.data.texts.Get(data.caption),
                     UiTheme::headingSize, UiTheme::gold, TextAnchor::MiddleCenter, true);
    }
    for (const PropData& prop : data.props) {
        // A prop's height in the data is measured from the ground, so the ground height is added
        // to a copy and the level data stays as loaded. A height of 5 over ground at 12 ends up at
        // 17.
        PropData grounded = prop;
        grounded.pose.position.y += GroundUnder(prop.pose.position);
        SceneObjects::Prop(cutscene, grounded);
    }
    return cutscene;
}

// Creates the root inactive, so that nothing in the level shows while its parts are still being
// added and linked.
GameObject* LevelBuilder::BuildLevel(MainGameParts& parts, int index) {
    const LevelData& data = parts.data.levels[static_cast<size_t>(index)];
    GameObject* object = SceneObjects::Empty("Level" + std::to_string(index), nullptr, false);
    auto* level = object->AddComponent<LevelManager>();
    // The same type is also stored on the level manager further down; both come from the one data
    // field and have to agree.
    object->AddComponent<Plane>()->currentType = data.currentType;
    auto* tour = object->AddComponent<StartingCutsceneManager>();
    tour->SetEnabled(false);  // the level switches it on when it opens with its tour

    level->message = parts.data.texts.Get(data.message);
    level->spwanPoint = SceneObjects::Posed("SpawnPoint", object, data.spwanPoint);
    // A level without a second spawn point gets its first one here, so the pointer is filled
    // either way. The chain uses the same fallback when it works out headings.
    level->SecondSpawnPoint =
        SceneObjects::Posed("SecondSpawnPoint", object, data.SecondSpawnPoint.value_or(data.spwanPoint));
    level->hasGravity = data.hasGravity;
    level->hasInitialSpeed = data.hasInitialSpeed;
    level->initialSpeed = data.initialSpeed;
    level->normalEndingCutscenePosOffset = data.normalEndingCutscenePosOffset;
    level->hasTutorial = data.hasTutorial;
    level->tutorial = TutorialBuilder::Build(parts, object, data.tutorial);
    level->hasInitialCutscene = data.hasInitialCutscene;
    // The tour is built even when hasInitialCutscene is false, so the flag, not this pointer,
    // tells whether the level opens with it.
    level->startingCutscene = Tour(parts, data, object, *tour);
    level->hasSlider = data.hasSlider;
    // A refuelling level's bar is the fuel gauge; otherwise it is a spray's water tank.
    level->levelSlider = data.missionObjects.fuelFiller ? parts.fuelBar : parts.waterTank;
    // Left unset when the level does not ask for it or no limiter was built; front() on an empty
    // list would be undefined.
    if (data.planeAltitudemeasure && !parts.altitudeLimiters.empty())
        level->planeAltitudemeasure = parts.altitudeLimiters.front();
    level->hasHomingMissile = data.hasHomingMissile;
    level->hasPathMove = data.hasPathMove;
    if (data.hasPathMove) {
        // Waypoints become children in the order of the data, so the child index gives the order
        // along the path.
        GameObject* path = SceneObjects::Empty("Path", object);
        for (size_t i = 0; i < data.pathmanage.size(); ++i)
            SceneObjects::Empty("Waypoint" + std::to_string(i), path)->transform.localPosition =
                data.pathmanage[i];
        level->pathmanage = path;
    }
    level->hasDemoPlane = data.hasDemoPlane;
    level->currentType = data.currentType;
    level->currentSkybox = data.currentSkybox;

    // Must run before the chain is built, as the spray checkpoints copy these pointers.
    std::vector<ParticleSystem*> fires = BuildMissionObjects(parts, data, *level, object);
    // Null when the level has no mission finale. With one, the level needs at least one
    // checkpoint, because the finale is attached to the last child of the chain.
    GameObject* finale = MissionBuilder::Build(parts, data, *level, object, index);
    BuildChain(parts, data, *level, object, fires);
    // A chain that leads to a mission hands over to it instead of ending the level.
    if (finale)
        Required(level->checkPoints->GetChild(level->checkPoints->childCount() - 1))
            .GetComponent<CheckPoint>()
            ->nextCheckPoint = finale;
    return object;
}

// Places the drop zone, fires, capture target and capture camera that the data asks for, and
// returns the particle systems of the fires for the checkpoints to use.
std::vector<ParticleSystem*> LevelBuilder::BuildMissionObjects(MainGameParts& parts, const LevelData& data,
                                                               LevelManager& level, GameObject* object) {
    GameObject* mission = SceneObjects::Empty("MissionObjects", object);
    if (data.missionObjects.dropZone) {
        GameObject* zone = SceneObjects::MeshObject("DropZone", mission, DropTarget());
        // Raised by 0.1 so that the flat target does not coincide with the ground under it.
        zone->transform.localPosition = OnGround(*data.missionObjects.dropZone) + glm::vec3(0.0f, 0.1f, 0.0f);
        Effect(zone, parts.data.effects.Particles(EffectsFile::kDropZoneSmoke));
    }
    // Two entries for each fire, flames then smoke, so three fires give six.
    std::vector<ParticleSystem*> fires;
    for (size_t i = 0; i < data.missionObjects.fires.size(); ++i) {
        const LevelData::Fire& fire = data.missionObjects.fires[i];
        GameObject* site = SceneObjects::Empty("Fire" + std::to_string(i), mission);
        // A fire's height is absolute and only raised if it lies under the ground, unlike the
        // props, whose height counts from the ground.
        site->transform.localPosition = OnGround(fire.position);
        GameObject* flames = SceneObjects::MeshObject("Flames", site, ModelCatalog::Shared().Get("Fire"));
        flames->transform.localScale = glm::vec3(2.6f * fire.size);
        ParticleSystem* flame = Effect(site, parts.data.effects.Particles(EffectsFile::kFireFlames));
        // One size scales the whole fire: at size 2 the mesh is scaled by 5.2, the flames start
        // twice as big over twice the radius, and the smoke starts 12 above the site instead of 6.
        flame->startSize *= fire.size;
        flame->radius *= fire.size;
        GameObject* smokeObject = SceneObjects::Empty("Smoke", site);
        smokeObject->transform.localPosition = {0.0f, 6.0f * fire.size, 0.0f};
        ParticleSystem* smoke = Effect(smokeObject, parts.data.effects.Particles(EffectsFile::kFireSmoke));
        smoke->startSize *= fire.size;
        // Ties the flame mesh to the flame particles; the smoke is not part of this link.
        auto* follow = site->AddComponent<FireFollowsParticles>();
        follow->fire = flame;
        follow->flames = flames;
        fires.push_back(flame);
        fires.push_back(smoke);
    }
    if (data.missionObjects.captureTarget) {
        PropData target = *data.missionObjects.captureTarget;
        target.pose.position.y += GroundUnder(target.pose.position);
        SceneObjects::Prop(mission, target);
    }
    if (data.captureCamera) {
        // Hangs on the level itself, not on the mission objects, with priority 0, below the chase
        // camera's 10. The camera and the capture screen are set together or not at all.
        VirtualCamera* cam = SceneObjects::ShotCamera("CaptureCamera", object, *data.captureCamera, 0, false);
        level.captureCamera = cam->gameObject();
        level.captureScreen = parts.captureScreen;
    }
    return fires;
}

// Creates the checkpoints in flying order and links each to the next. The chain object must hold
// nothing but checkpoints, since its last child is taken to be the last checkpoint when a finale
// is attached.
void LevelBuilder::BuildChain(MainGameParts& parts, const LevelData& data, LevelManager& level,
                              GameObject* object, const std::vector<ParticleSystem*>& fires) {
    GameObject* chain = SceneObjects::Empty("CheckPoints", object);
    level.checkPoints = chain;
    glm::vec3 from = data.spwanPoint.position;
    CheckPoint* previous = nullptr;
    for (size_t i = 0; i < data.checkPoints.size(); ++i) {
        const CheckPointData& cp = data.checkPoints[i];
        GameObject* checkPoint = BuildCheckPoint(parts, data, i, chain, object, from, fires);
        // A link can only be made once the following checkpoint exists, so it is set one step
        // late. The last one keeps no successor here.
        if (previous) previous->nextCheckPoint = checkPoint;
        previous = checkPoint->GetComponent<CheckPoint>();
        // The next checkpoint is turned toward where the plane will come from. After a checkpoint
        // cutscene that is the second spawn point, not the checkpoint just passed.
        from =
            cp.hasCheckPointCutscene ? data.SecondSpawnPoint.value_or(data.spwanPoint).position : cp.position;
    }
}

// Builds one checkpoint with its trigger, its marker and four children whose order is fixed: the
// visual, the miss wall, the rewind point and the turn-back wall. Adding a child between them
// would shift the indices of those after it.
GameObject* LevelBuilder::BuildCheckPoint(MainGameParts& parts, const LevelData& data, size_t index,
                                          GameObject* chain, GameObject* level, glm::vec3 from,
                                          const std::vector<ParticleSystem*>& fires) {
    const CheckPointData& cp = data.checkPoints[index];
    const bool last = index + 1 == data.checkPoints.size();
    // Only the first checkpoint starts active; the later ones wait for their turn.
    GameObject* object = SceneObjects::Empty("CheckPoint" + std::to_string(index), chain, index == 0);
    object->transform.localPosition = cp.position;
    // Facing the way the plane comes in from the checkpoint before (level, so rings stand upright).
    glm::vec3 way = cp.position - from;
    way.y = 0.0f;
    // Two points almost above each other leave no usable heading, and normalizing a zero vector
    // would give NaN. The fallback is straight along -z.
    if (glm::length(way) < 1.0f) way = {0.0f, 0.0f, -1.0f};
    object->transform.localRotation =
        cp.rotation ? Transform::Euler(*cp.rotation) : Transform::LookRotation(glm::normalize(way));
    Trigger(object, cp.size);
    auto* marker = object->AddComponent<MinimapMarker>();
    marker->icon = "circle";
    marker->color = glm::vec4(UiTheme::checkpoint);
    if (last && data.demoFlight) object->AddComponent<DemoFinale>();  // before the checkpoint: it acts first
    auto* checkPoint = object->AddComponent<CheckPoint>();

    // Child 0: what the player sees, with the waypoint indicator as its child 1.
    GameObject* visual = SceneObjects::Empty("Visual", object);
    if (cp.hasFinalSpeed) {
        auto* frame = SceneObjects::Empty("LandingZone", visual)->AddComponent<MeshRenderer>();
        frame->mesh = std::make_shared<const Mesh>(LandingFrame(cp.size.x, cp.size.z));
        // Brings the frame down from the checkpoint's centre to just above the ground: with the
        // centre at 30 and ground at 2 the offset is -27.8, which puts it at 2.2.
        frame->transform().localPosition = {0.0f, GroundUnder(cp.position) - cp.position.y + 0.2f, 0.0f};
    } else {
        GameObject* ring =
            SceneObjects::MeshObject("Ring", visual, ModelCatalog::Shared().Get("CheckpointRing"));
        // Fitted to the shorter side of the opening so the ring does not outgrow the trigger: a 60
        // by 40 opening is scaled from 40. The divisor is the width at which the scale is 1.
        ring->transform.localScale =
            glm::vec3(std::min(cp.size.x, cp.size.y) / (2.0f * kCheckpointRingRadius + 2.0f));
        auto* pulse = ring->AddComponent<Animator>();
        pulse->motion = AnimatorMotion::Pulse;
        pulse->pulseScale = 1.06f;
        pulse->pulsesPerSecond = 0.8f;
    }
    SceneObjects::Empty("Indicator", visual)->AddComponent<WaypointIndicator>()->hideWithin = 180.0f;

    // Child 1: beyond the checkpoint, the wall a plane that flew past it crosses.
    const float halfDepth = cp.size.z * 0.5f;
    GameObject* miss = SceneObjects::Empty("ColliderMiss", object);
    miss->tag = "ColliderMiss";
    // The checkpoint faces along its own -z, so negative z lies beyond it. The distance counts
    // from the back face of the trigger: with a depth of 40 the wall's centre is 20 +
    // kMissDistance from the checkpoint's centre.
    miss->transform.localPosition = {0.0f, 0.0f, -(halfDepth + kMissDistance)};
    Trigger(miss, {600.0f, 400.0f, 30.0f});
    // Child 2: where a rewind puts the plane, before the checkpoint and facing it.
    GameObject* spawn = SceneObjects::Empty("SpawnPoint", object);
    if (cp.spawnPoint) {
        spawn->transform.SetPositionAndRotation(cp.spawnPoint->position,
                                                Transform::Euler(cp.spawnPoint->rotation));
    } else {
        // Positive z is the side the plane comes from. No rotation is set, so the point takes the
        // checkpoint's own heading.
        spawn->transform.localPosition = {0.0f, 0.0f, kRewindDistance};
    }
    // Child 3: nearer the ring, the wall a plane turning back crosses; hidden until a miss.
    GameObject* turnBack = SceneObjects::Empty("CollisionMiss2", object, false);
    turnBack->tag = "CollisionMiss2";
    turnBack->transform.localPosition = {0.0f, 0.0f, -(halfDepth + kTurnBackDistance)};
    Trigger(turnBack, {600.0f, 400.0f, 20.0f});

    checkPoint->hasEndngCutscene = cp.hasEndngCutscene;
    // Cutscenes hang on the level, not on the checkpoint. As children of the checkpoint they would
    // take on its position and rotation, and would be hidden along with it.
    if (cp.endingCutscene)
        checkPoint->endingCutscene = Cutscene(parts, "EndingCutscene", level, *cp.endingCutscene);
    checkPoint->endingCutsceneLength = cp.endingCutsceneLength;
    checkPoint->hasFinalSpeed = cp.hasFinalSpeed;
    checkPoint->finalSpeed = cp.finalSpeed;
    checkPoint->IsFinalForWarning = cp.IsFinalForWarning;
    // With a mission finale no checkpoint counts as last, because the final one leads on to the
    // mission instead of ending the level.
    checkPoint->isLast = last && data.finale == MissionFinale::None;
    checkPoint->hasCheckPointCutscene = cp.hasCheckPointCutscene;
    if (cp.checkPointCutscene)
        checkPoint->checkPointCutscene = Cutscene(parts, "CheckpointCutscene", level, *cp.checkPointCutscene);
    checkPoint->checkpointCutsceneLength = cp.checkpointCutsceneLength;
    checkPoint->hasCheckpointGameplay = cp.hasCheckpointGameplay;
    checkPoint->currentGameplay = cp.currentGameplay;
    // Also placed under the level, so the pose from the data is not shifted by the checkpoint; the
    // index keeps the names apart.
    if (cp.checkpointGameplayPos)
        checkPoint->checkpointGameplayPos =
            SceneObjects::Posed("GameplayPos" + std::to_string(index), level, *cp.checkpointGameplayPos);
    // A spray checkpoint gets the flames and smoke of all the level's fires, not just those near
    // it. Other kinds of gameplay leave the list alone.
    if (cp.hasCheckpointGameplay && cp.currentGameplay == gameplayType::spray)
        for (ParticleSystem* fire : fires)
            checkPoint->particlesToPlay.push_back(fire);
    checkPoint->hasEngineExplosion = cp.hasEngineExplosion;
    checkPoint->hasAnalyticsLog = cp.hasAnalyticsLog;
    checkPoint->checkpointNoInAnalyticsLogging = cp.checkpointNoInAnalyticsLogging;
    return object;
}
