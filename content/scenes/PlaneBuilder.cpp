/*
 * Builds the planes of the flight scene from the plane data. Build goes through the planes by
 * index and adds a player plane, a gameplay copy and a demo copy (or null) to three lists that run
 * in step. They are created hidden; two more planes are then parked on the apron and shown. The
 * scene's shared pieces come through MainGameParts, so the chase camera, the controls, the speed
 * and camera buttons and the altitude widgets must be in it before Build runs. Planes point their
 * nose along -z, so "ahead" is negative z in the offsets below.
 */
#include "content/scenes/PlaneBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/models/AirfieldModel.h"
#include "content/models/ModelCatalog.h"
#include "content/scenes/CanvasOrder.h"
#include "content/scenes/MainGameParts.h"
#include "content/scenes/MissionBuilder.h"
#include "content/scenes/SceneObjects.h"
#include "content/scenes/UiKit.h"
#include "content/scenes/UiTheme.h"
#include "content/sounds/SoundRecipes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/effects/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/flight/FlightController.h"
#include "engine/flight/PlaneEngineSound.h"
#include "engine/nav/PathFollow.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rig/FreeLookCamera.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/store/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "game/controls/GameplayButtonChooser.h"
#include "game/flight/AltitudeLimiter.h"
#include "game/flight/CameraSetter.h"
#include "game/flight/CheckpointMissionDetection.h"
#include "game/flight/DemoPlaneHandler.h"
#include "game/flight/DropGameplayManager.h"
#include "game/flight/ExplosionManager.h"
#include "game/flight/FireExtinguisherGameplay.h"
#include "game/flight/GameManager.h"
#include "game/flight/HomingMasterPlaneController.h"
#include "game/flight/Plane.h"
#include "game/flight/PlaneTurbulanceHandler.h"
#include "game/flight/SpeedMultiplyer.h"
#include "game/flight/StartProgress.h"
#include "game/foundation/PrefKeys.h"
#include "game/presentation/EngineSoundVolume.h"

namespace {

// Both corners start at zero, so a default Bounds is an empty box at the origin.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

// Grows a box around the vertex positions. It starts from the first vertex, not from zero, so a
// mesh that lies away from the origin does not get a box stretched back to it. A mesh without
// vertices gives the zero box, and the callers put lower limits on the sizes they derive from it.
Bounds BoundsOf(const Mesh& mesh) {
    Bounds b;
    if (mesh.vertices.empty()) return b;
    b.min = b.max = mesh.vertices.front().position;
    for (const MeshVertex& v : mesh.vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

// Finds the first level that has a demo flight; later ones are ignored. The result points into
// data.levels, so it holds only as long as that list is not changed. Null means no level has one,
// and Build then makes no demo copies.
const LevelData* DemoLevel(const GameData& data) {
    for (const LevelData& level : data.levels)
        if (level.demoFlight) return &level;
    return nullptr;
}

// Makes a bare particle system on an object of its own. The look is not set here: each caller
// applies a recipe from the effects file to the result.
ParticleSystem* Effect(GameObject* parent, const std::string& name, glm::vec3 at, bool shown) {
    GameObject* object = SceneObjects::Empty(name, parent, shown);
    object->transform.localPosition = at;
    return object->AddComponent<ParticleSystem>();
}

}  // namespace

// The same index finds one plane's three forms, in player, checkPointPlayer and demoPlayer. That
// is why a null is pushed into demoPlayer when there is no demo level: skipping the push would
// leave the lists with different lengths.
void PlaneBuilder::Build(MainGameParts& parts) {
    // Done before the first plane is built, because each player's launcher refers to the missile
    // by MissionBuilder::kMissileTemplate.
    MissionBuilder::RegisterMissileTemplate(parts.data.effects);
    const std::vector<PlaneData>& planes = parts.data.planes;
    const bool demo = DemoLevel(parts.data) != nullptr;
    for (size_t i = 0; i < planes.size(); ++i) {
        const int index = static_cast<int>(i);
        const ModelParts& model = ModelCatalog::Shared().Plane(planes[i].model, planes[i].colors);
        parts.game->player.push_back(BuildPlayer(parts, index, planes[i], model));
        parts.game->checkPointPlayer.push_back(BuildGameplayCopy(parts, index, model));
        parts.game->demoPlayer.push_back(demo ? BuildDemoCopy(parts, index, model) : nullptr);
    }
    BuildParkedPlanes(parts);
}

// Returns the hidden rig and hands its camera back through the pointer, which must not be null.
// The player plane and the demo copy both use it, so a change of the offset or the lens shows in
// both endings.
GameObject* PlaneBuilder::EndingCutscene(GameObject* plane, VirtualCamera** camera) {
    // Ahead of the plane and off to its left: once the rig is left behind in the world, the plane flies
    // past the camera.
    GameObject* rig = SceneObjects::Empty("EndingCutscene", plane, false);
    rig->transform.localPosition = {-28.0f, 7.0f, -230.0f};
    GameObject* cameraObject = SceneObjects::Empty("EndingCam", rig);
    auto* cam = cameraObject->AddComponent<VirtualCamera>();
    // The highest camera priority set in this file: the explosion view has 20, the gameplay view
    // 14, and the side, front and drop cameras start at 0.
    cam->priority = 30;
    cam->fieldOfView = 42.0f;
    *camera = cam;
    return rig;
}

// Assembles the flyable plane on one root object: physics first, then the flight controller, then
// the game's components, which are wired to the shared screen widgets. The spinning propellers are
// collected from the model here and handed to the turbulence handler further down.
GameObject* PlaneBuilder::BuildPlayer(MainGameParts& parts, int index, const PlaneData& data,
                                      const ModelParts& model) {
    const std::string n = std::to_string(index);
    GameObject* plane = SceneObjects::Empty("Plane" + n, nullptr, false);  // the level shows the one flown
    plane->tag = "Player";
    std::vector<Animator*> spinners;
    GameObject* body = SceneObjects::PlaneModel(plane, model, &spinners);

    auto* rigidbody = plane->AddComponent<Rigidbody>();
    rigidbody->mass = data.flight.mass;
    rigidbody->angularDrag = 0.5f;
    // The hull sits above the wheels, so it only touches the ground in a crash.
    Bounds b = BoundsOf(model.body);
    // The hull loses half the ground clearance from its bottom, and its centre moves up by half of
    // that, so before the 0.9 shrink the top stays where it was. With a body from y -1 to 1 and a
    // clearance of 1, lift is 0.5: the height is (2 - 0.5) * 0.9 = 1.35 around y 0.25, so the
    // bottom lies at -0.425 instead of -1. The minimum of 0.5 a side keeps a flat or empty mesh
    // from giving a zero or negative size.
    auto* hull = plane->AddComponent<BoxCollider>();
    const float lift = model.groundClearance * 0.5f;
    hull->size = glm::max(glm::vec3(b.max.x - b.min.x, b.max.y - b.min.y - lift, b.max.z - b.min.z) * 0.9f,
                          glm::vec3(0.5f));
    hull->center = (b.min + b.max) * 0.5f + glm::vec3(0.0f, lift * 0.5f, 0.0f);

    auto* flight = plane->AddComponent<FlightController>();
    // At least 0.2, so a model with little or no ground clearance still gets a wheel height above
    // zero.
    flight->wheelHeight = std::max(model.groundClearance, 0.2f);
    data.flight.ApplyTo(*flight);
    flight->useFlightInputAxes = true;
    // Only a stored value of exactly 1 turns attitude handling off. The preference is read once,
    // while the plane is being built.
    flight->attitudeHandling = Prefs::GetInt(PrefKeys::ProHandling) != 1;
    plane->AddComponent<Plane>()->currentType = data.type;

    auto* progress = plane->AddComponent<StartProgress>();
    progress->planeType = PlaneTypeName(data.type);
    progress->planeRequiredFOV = data.camera.fieldOfView;
    progress->altitudeWarning = parts.altitudeWarning;
    VirtualCamera* endingCam = nullptr;
    progress->endingCutscene = EndingCutscene(plane, &endingCam);
    progress->endingCam = endingCam;

    auto* speed = plane->AddComponent<SpeedMultiplyer>();
    for (Button* b2 : parts.speedButtons)
        speed->buttons.push_back(b2);
    speed->selected = "circle";
    speed->normal = "ring";
    plane->AddComponent<CheckpointMissionDetection>();

    auto* limiter = plane->AddComponent<AltitudeLimiter>();
    limiter->SetEnabled(false);  // levels with a ceiling switch it on
    limiter->altitudeLimiterPopup = parts.altitudeLimiterPopup;
    limiter->altitudeSlider = parts.altitudeSlider;
    limiter->fillAreaImage = parts.altitudeFill;
    limiter->counterText = parts.altitudeCounter;
    // Added in plane order. The limiters of all the planes point at the same popup, slider, fill
    // image and counter, so no more than the flown plane's limiter should be enabled at a time.
    parts.altitudeLimiters.push_back(limiter);

    auto* turbulence = plane->AddComponent<PlaneTurbulanceHandler>();
    for (Animator* spin : spinners)
        turbulence->fans.push_back(spin);
    // On the centre line, four tenths of the way from the origin to the nose: with the nose at z
    // -5 the fire sits at z -2.
    const glm::vec3 fireAt{0.0f, 0.5f, b.min.z * 0.4f};
    ParticleSystem* smoke = Effect(plane, "EngineExplosion", fireAt, false);
    parts.data.effects.Particles(EffectsFile::kEngineExplosionSmoke).ApplyTo(*smoke);
    turbulence->engineExplosion = smoke->gameObject();
    // The hurt engine trails smoke from both wings: the trails belong to the engine fire and come with it.
    // (`trails` lists the trails a plane flies with and the explosion puts out; these planes have none.)
    for (float side : {-1.0f, 1.0f}) {
        // The tips are children of the smoke object, which itself sits at fireAt, so fireAt is
        // taken off to place them in the plane's own space. With a width of 10, a tail at z 5 and
        // the fire at z -2, they end up at x -3 and 3 and z 3 on the plane, which is z 5 relative
        // to the smoke.
        GameObject* tip = SceneObjects::Empty("SmokeTrail", smoke->gameObject());
        tip->transform.localPosition =
            glm::vec3(side * (b.max.x - b.min.x) * 0.3f, 0.0f, b.max.z * 0.6f) - fireAt;
        auto* trail = tip->AddComponent<TrailRenderer>();
        const TrailRecipe& look = parts.data.effects.Trail(EffectsFile::kSmokeTrail);
        trail->time = look.time;
        trail->startWidth = look.startWidth;
        trail->startColor = look.startColor;
    }
    // Hidden until the crash needs it, then it looks at the plane from the side, slightly above
    // and ahead. The handler gets the whole object, not just the camera component.
    GameObject* explosionCam = SceneObjects::Empty("ExplosionCam", plane, false);
    explosionCam->transform.localPosition = {14.0f, 4.0f, -18.0f};
    auto* explosionView = explosionCam->AddComponent<VirtualCamera>();
    explosionView->priority = 20;
    explosionView->lookAt = plane;
    turbulence->explosionCam = explosionCam;

    // Passes the larger of width and length, so that both a long plane and a wide one fit in the
    // extra views.
    BuildViews(parts, plane, data, std::max(b.max.x - b.min.x, b.max.z - b.min.z));

    turbulence->turbulanceIntensity = 3.5f;  // degrees of shake: the plane is hurt but flies
    turbulence->turbulanceSpeed = 5.0f;

    // The launch point under the nose, a little below so the missile clears the propeller.
    GameObject* launchPoint = SceneObjects::Empty("MissileSpawn", plane);
    launchPoint->transform.localPosition = {0.0f, b.min.y - 1.0f, b.min.z - 2.0f};
    // The launcher needs two things from here: the template name that Build registered and the
    // launch point as the place where missiles appear.
    auto* launcher = plane->AddComponent<HomingMasterPlaneController>();
    launcher->SetEnabled(false);  // levels with enemy jets switch it on
    launcher->missileTemplate = MissionBuilder::kMissileTemplate;
    launcher->spawnPos = launchPoint;

    auto* crash = plane->AddComponent<ExplosionManager>();
    // This is the model under the plane, not the plane itself: the root carries the components,
    // the cameras and the explosion, which have to outlast the body.
    crash->planeBody = body;
    crash->explosion = MissionBuilder::Explosion(parts.data.effects, "CrashExplosion", plane, 0.8f);
    crash->controls = parts.game->controls;
    // The path follower is only put in place; without this flag set to false it could take hold of
    // the plane as soon as the level shows it.
    plane->AddComponent<PathFollow>()->playOnStart = false;

    auto* engine = plane->AddComponent<PlaneEngineSound>();
    engine->engineClip = SoundRecipes::Get("engine");
    plane->AddComponent<EngineSoundVolume>();
    return plane;
}

// The camera button's left and front views, riding with the plane (hidden with it around cut-scenes), and
// the switcher that hands the view between them and the chase camera.
void PlaneBuilder::BuildViews(MainGameParts& parts, GameObject* plane, const PlaneData& data, float span) {
    // A lower limit for tiny or empty models. Together with the next line it keeps the cameras at
    // least 4 * 1.2 = 4.8 away, whatever the plane data says.
    span = std::max(span, 4.0f);
    // The larger of the tuned chase distance and 1.2 spans. With a span of 10 and a tuned distance
    // of 9 it is 12, which puts the left view at x -9.6, y 2.5 and the front view at z -12, y 3.
    const float distance = std::max(data.camera.distance, span * 1.2f);
    auto view = [&](const char* name, glm::vec3 offset) {
        GameObject* holder = SceneObjects::Empty(name, plane);
        auto* cam = holder->AddComponent<VirtualCamera>();
        // Both views start at priority 0, so building them does not put them ahead of the scene's
        // other cameras; CameraSetter gets the holders to switch between.
        cam->priority = 0;
        cam->fieldOfView = 55.0f;
        cam->follow = plane;
        cam->lookAt = plane;
        cam->followOffset = offset;
        cam->followDamping = 0.1f;
        return holder;
    };
    auto* views = plane->AddComponent<CameraSetter>();
    views->leftCam = view("LeftCam", {-distance * 0.8f, span * 0.25f, 0.0f});
    views->frontCam = view("FrontCam", {0.0f, span * 0.3f, -distance});
    views->mainCam = parts.game->mainCam->gameObject();
    views->cameraButton = parts.cameraButton;
}

GameObject* PlaneBuilder::BuildGameplayCopy(MainGameParts& parts, int index, const ModelParts& model) {
    const std::string n = std::to_string(index);
    GameObject* copy = SceneObjects::Empty("CheckPointPlane" + n, nullptr, false);
    SceneObjects::PlaneModel(copy, model, nullptr);
    Bounds b = BoundsOf(model.body);
    const float span = std::max(b.max.x - b.min.x, b.max.z - b.min.z);

    // Its own view and eye: the main camera is hidden with the player's plane while a gameplay plays.
    GameObject* view = SceneObjects::Empty("GameplayView", copy);
    // Behind the plane, to the right and above it, growing with its size: a span of 10 gives (11,
    // 13, 30). The view aims at a focus 15 below the plane and 5 ahead, so the picture holds both
    // the plane and the air the box falls through.
    view->transform.localPosition = {span * 1.1f, span * 0.5f + 8.0f, span * 1.6f + 14.0f};
    GameObject* focus = SceneObjects::Empty("ViewFocus", copy);
    focus->transform.localPosition = {0.0f, -kDropFall * 0.25f, -span * 0.5f};
    auto* viewCam = view->AddComponent<VirtualCamera>();
    viewCam->priority = 14;
    viewCam->fieldOfView = 55.0f;
    viewCam->lookAt = focus;
    SceneObjects::Eye("GameplayEye", copy);

    // The drop: the box falls on its parachute, watched by a camera of its own.
    GameObject* box = SceneObjects::MeshObject("CargoBox", copy, ModelCatalog::Shared().Get("CargoBox"));
    // Hangs 1.5 below the lowest point of the body, so the box starts clear of it.
    box->transform.localPosition = {0.0f, b.min.y - 1.5f, 0.0f};
    GameObject* parachute =
        SceneObjects::MeshObject("Parachute", box, ModelCatalog::Shared().Get("Parachute"));
    parachute->SetActive(false);
    // The fall waits to be started, since autoplay is off. It ends at -60 + 1 = -59, one unit
    // above the drop zone when the copy stands kDropFall above it. Change the height only through
    // kDropFall, because the focus and the drop camera are placed from it too.
    auto* fall = box->AddComponent<Tween>();
    fall->id = "Fall";
    fall->kind = TweenKind::Position;
    fall->autoplay = false;
    fall->to = glm::vec4(0.0f, -kDropFall + 1.0f, 0.0f, 0.0f);
    fall->duration = 5.0f;
    fall->ease = Ease::OutSine;
    GameObject* dropCamObject = SceneObjects::Empty("DropCam", copy);
    // A little past the middle of the fall, 33 below the plane, and off to the side, so the camera
    // turns down with the box rather than looking along its path.
    dropCamObject->transform.localPosition = {30.0f, -kDropFall * 0.55f, 28.0f};
    auto* dropCam = dropCamObject->AddComponent<VirtualCamera>();
    dropCam->priority = 0;
    dropCam->fieldOfView = 50.0f;
    dropCam->lookAt = box;

    // The spray: water pouring from under the plane.
    ParticleSystem* water = Effect(copy, "WaterSpray", {0.0f, b.min.y, 0.0f}, true);
    parts.data.effects.Particles(EffectsFile::kWaterSpray).ApplyTo(*water);

    // The end buttons, one per gameplay, on a canvas of the copy's own: shown only with the copy.
    Canvas* canvas = UiKit::MakeCanvas("GameplayControls", CanvasOrder::kGameplayControls, copy);
    const GameTexts& texts = parts.data.texts;
    // Both buttons get the same place and the same text, so they must not be shown together. They
    // are made without a click action because the managers they call are created further down; the
    // listeners are added there.
    auto endButton = [&](const char* name, const char* sprite) {
        Button* button = UiKit::TextButton(name, canvas->gameObject(),
                                           UiBox::At({0.5f, 0.0f}, {0.0f, 90.0f}, {560.0f, 150.0f}),
                                           texts.Get("hud.release"), UiTheme::action, {}, 60.0f);
        UiKit::AddIcon(button, sprite, 84.0f);
        UiKit::Label("Hint", button->gameObject(), UiBox::At({0.5f, 1.0f}, {0.0f, 50.0f}, {700.0f, 44.0f}),
                     texts.Get("hud.releaseHint"), UiTheme::smallSize, UiTheme::text,
                     TextAnchor::MiddleCenter, true);
        return button;
    };
    Button* dropButton = endButton("DropButton", "arrow");
    // The arrow points down: the box goes down.
    dropButton->gameObject()->FindChild("Icon")->transform.localRotation =
        Transform::Euler({0.0f, 0.0f, -90.0f});
    Button* sprayButton = endButton("SprayButton", "play");
    auto* chooser = copy->AddComponent<GameplayButtonChooser>();
    // The box belongs to the drop only. The spray has no extra object in its list.
    chooser->options = {{dropButton, {box}}, {sprayButton, {}}};

    auto* drop = copy->AddComponent<DropGameplayManager>();
    drop->cam = dropCam;
    drop->box = box;
    drop->parachutes = {parachute};
    drop->endGameButton = dropButton;
    // The listener keeps a copy of the Ref, since the local pointer is gone by the time the button
    // is pressed.
    Ref<DropGameplayManager> dropRef = drop;
    dropButton->onClick.AddPersistentListener([dropRef] { dropRef->DropBox(); });

    auto* spray = copy->AddComponent<FireExtinguisherGameplay>();
    spray->endGameButton = sprayButton;
    spray->waterSprayParticle = water;
    Ref<FireExtinguisherGameplay> sprayRef = spray;
    sprayButton->onClick.AddPersistentListener([sprayRef] { sprayRef->StartExterminatingFire(); });
    return copy;
}

// A plane model with both sets of propellers, hidden: its handler shows the spinning ones on a plane in
// flight and the still ones on a parked plane.
void PlaneBuilder::ShowcaseModel(GameObject* plane, const ModelParts& model, bool isFlying) {
    std::vector<Animator*> spinners;
    GameObject* body = SceneObjects::PlaneModel(plane, model, &spinners);
    auto* fans = plane->AddComponent<DemoPlaneHandler>();
    fans->isFlying = isFlying;
    fans->hasFans = !model.spinning.empty();
    // Pairs the model's propellers with their animators by index, so PlaneModel has to return the
    // animators in the order of model.spinning. The double limit stops at the shorter list. Each
    // still propeller uses the same mesh at the same pivot as its spinning twin, so swapping them
    // does not move it.
    for (size_t i = 0; i < model.spinning.size() && i < spinners.size(); ++i) {
        GameObject* spinning = spinners[i]->gameObject();
        spinning->SetActive(false);
        fans->animatedFans.push_back(spinning);
        GameObject* still =
            SceneObjects::MeshObject(model.spinning[i].name + "Still", body, model.spinning[i].mesh);
        still->transform.localPosition = model.spinning[i].pivot;
        still->SetActive(false);
        fans->staticFans.push_back(still);
    }
}

// Two of the hangar's planes parked on the apron, facing the runway, propellers still.
void PlaneBuilder::BuildParkedPlanes(MainGameParts& parts) {
    const std::vector<PlaneData>& planes = parts.data.planes;
    // One place for each parked plane. The limit of 2 in the loop below has to match the number of
    // rows, as parkedCount is the index into them.
    const float rows[] = {-45.0f, 45.0f};
    size_t parkedCount = 0;
    // Propeller planes first (their still propellers are the point), never the first plane, which is
    // the one a new player flies out.
    for (bool propellers : {true, false}) {
        for (size_t i = 1; i < planes.size() && parkedCount < 2; ++i) {
            const ModelParts& model = ModelCatalog::Shared().Plane(planes[i].model, planes[i].colors);
            // The first pass skips planes without propellers, the second those with them, so no
            // plane is parked twice. With planes 1 and 3 as jets and 2 as a propeller plane, plane
            // 2 takes the first row and plane 1 the second. With fewer than three planes in the
            // data, fewer than two are parked.
            if (model.spinning.empty() == propellers) continue;
            GameObject* parked =
                SceneObjects::Empty("ParkedPlane" + std::to_string(parkedCount), nullptr, false);
            ShowcaseModel(parked, model, false);
            parked->transform.localPosition =
                AirfieldLayout::kApronCenter + glm::vec3(-10.0f, model.groundClearance, rows[parkedCount]);
            parked->transform.localRotation = Transform::Euler({0.0f, 90.0f, 0.0f});  // nose to the runway
            // Shown only after the model, the place and the heading are set, so it never appears
            // at the origin.
            parked->SetActive(true);
            ++parkedCount;
        }
    }
}

// Needs a demo level with at least one checkpoint, because the last checkpoint is the start of the
// show flight; Build calls this only when DemoLevel has found a level. Both tweens have autoplay
// off and wait to be started by whoever runs the ending.
GameObject* PlaneBuilder::BuildDemoCopy(MainGameParts& parts, int index, const ModelParts& model) {
    const LevelData& level = *DemoLevel(parts.data);
    const LevelData::DemoFlight& flight = *level.demoFlight;
    GameObject* demo = SceneObjects::Empty("DemoPlane" + std::to_string(index), nullptr, false);
    ShowcaseModel(demo, model, true);
    auto* progress = demo->AddComponent<StartProgress>();
    progress->Isdemoplane = true;
    VirtualCamera* endingCam = nullptr;
    progress->endingCutscene = EndingCutscene(demo, &endingCam);
    progress->endingCam = endingCam;

    // The show pilot flies on from where the player left off (the last checkpoint) to the show's end
    // point, level, with a victory roll on the way.
    const glm::vec3 from = level.checkPoints.back().position;
    const glm::vec3 way = flight.moveTo - from;
    // The heading that turns the nose, -z, along the way; the height difference is left out, so
    // the plane stays level. A way of (100, 0, 0) gives atan2(-100, 0) = -90 degrees, which
    // becomes 270. The fmod brings 360 itself back to 0.
    const float yaw = std::fmod(glm::degrees(std::atan2(-way.x, -way.z)) + 360.0f, 360.0f);
    auto* move = demo->AddComponent<Tween>();
    move->id = "Move";
    move->kind = TweenKind::Position;
    move->autoplay = false;
    move->to = glm::vec4(flight.moveTo, 0.0f);
    move->duration = flight.moveSeconds;
    // Linear keeps the plane at an even speed for the whole flight.
    move->ease = Ease::Linear;
    auto* rotate = demo->AddComponent<Tween>();
    rotate->id = "Rotate";
    rotate->kind = TweenKind::Rotation;
    rotate->autoplay = false;
    // The start is given outright, so the roll begins level and on the heading however the copy
    // was turned before. Yaw is the same in both ends and only the roll angle changes; a different
    // yaw in one of them would make the plane swerve during the roll.
    rotate->startFromCurrent = false;
    rotate->from = glm::vec4(0.0f, yaw, 0.0f, 0.0f);
    rotate->to = glm::vec4(0.0f, yaw, flight.rollDegrees, 0.0f);
    rotate->duration = flight.rollSeconds;
    rotate->delay = flight.rollDelay;
    rotate->ease = Ease::InOutSine;
    return demo;
}
