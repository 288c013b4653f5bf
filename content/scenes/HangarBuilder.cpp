#include "content/scenes/HangarBuilder.h"

#include <algorithm>
#include <cmath>

#include "content/models/ModelCatalog.h"
#include "content/models/PlaneStandModel.h"
#include "content/scenes/GarageParts.h"
#include "content/scenes/SceneObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshResidency.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkyDescription.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/FreeLookCamera.h"
#include "game/menu/MenuManager.h"
#include "game/presentation/HangarViewFit.h"

namespace {

// Where the turntable stands on the hangar floor: on the floor's painted circle.
constexpr glm::vec3 kStandPosition{0.0f, 0.15f, 2.0f};
// The longest side a plane on the stand may have, so the big ones stay inside the views.
constexpr float kLargestShownSpan = 13.0f;

// The widest horizontal span of a model's body, in metres.
float Span(const Mesh& mesh) {
    const MeshDataLease lease(mesh);  // the renderer may have dropped the catalog's copy
    glm::vec3 low(1e9f), high(-1e9f);
    for (const MeshVertex& v : mesh.vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
    }
    return mesh.vertices.empty() ? 1.0f : std::max(high.x - low.x, high.z - low.z);
}

// How far a plane on the stand reaches round the stand's axis, and from how low to how high about the
// views' focus, spinning parts (a rotor) included at any turn.
struct Room {
    float reach = 0.0f, bottom = 0.0f, top = 0.0f;
};
Room RoomOf(const ModelParts& model, float scale, float standToFocus) {
    Room room{0.0f, 1e9f, -1e9f};
    const float base = kPlaneStandTop + model.groundClearance * scale - standToFocus;
    auto take = [&](const Mesh& mesh, glm::vec3 offset) {
        const MeshDataLease lease(mesh);
        for (const MeshVertex& v : mesh.vertices) {
            const glm::vec3 p = (v.position + offset) * scale;
            room.reach = std::max(room.reach, std::sqrt(p.x * p.x + p.z * p.z));
            room.bottom = std::min(room.bottom, base + p.y);
            room.top = std::max(room.top, base + p.y);
        }
    };
    take(model.body, glm::vec3(0.0f));
    // A spinning part sweeps each of its points round a circle about its axis: the circle's height
    // span and its reach round the stand's axis count.
    for (const SpinningPart& part : model.spinning) {
        const MeshDataLease lease(part.mesh);
        const glm::vec3 axis = glm::normalize(part.axis);
        const float tilt = std::sqrt(std::max(0.0f, 1.0f - axis.y * axis.y));  // of the circle, off level
        for (const MeshVertex& v : part.mesh.vertices) {
            const float along = glm::dot(v.position, axis);
            const float radius = glm::length(v.position - along * axis) * scale;
            const glm::vec3 centre = (part.pivot + along * axis) * scale;
            room.reach = std::max(room.reach, std::sqrt(centre.x * centre.x + centre.z * centre.z) + radius);
            room.bottom = std::min(room.bottom, base + centre.y - radius * tilt);
            room.top = std::max(room.top, base + centre.y + radius * tilt);
        }
    }
    return room;
}

// The scale a plane is shown at on the stand: its body, or the circle its rotor sweeps, no longer
// than the longest side the views take.
float ShownScale(const ModelParts& model) {
    const float longest = std::max(Span(model.body), 2.0f * RoomOf(model, 1.0f, 0.0f).reach);
    return std::min(1.0f, kLargestShownSpan / longest);
}

// Late afternoon through the open door: a warm, low light and a bright ambient under the roof.
SkyDescription HangarSky() {
    // Starts from the day sky, so whatever is not set below keeps its daytime value.
    SkyDescription sky = SkyDescription::Day();
    sky.lightDirection = glm::normalize(glm::vec3(-0.35f, 0.75f, -0.55f));
    sky.bodyDirection = glm::normalize(glm::vec3(-0.3f, 0.25f, -0.9f));
    sky.lightColor = {0.95f, 0.86f, 0.70f};
    sky.ambientSkyColor = {0.62f, 0.64f, 0.70f};
    sky.ambientGroundColor = {0.40f, 0.37f, 0.34f};
    // Fog and horizon share one colour, so distant scenery fades into the sky without a visible
    // edge.
    sky.horizonColor = sky.fogColor = {0.93f, 0.83f, 0.66f};
    sky.zenithColor = {0.30f, 0.52f, 0.84f};
    sky.fogDensity = SkyDescription::FogDensityForDistance(1400.0f);
    return sky;
}

// The height parameter is a position on the view's vertical axis, not metres; the metres are in
// middle.
FreeLookCamera* MenuView(const char* name, GameObject* focus, FreeLookCamera::Orbit middle, float height) {
    GameObject* object = SceneObjects::Empty(name, nullptr);
    auto* view = object->AddComponent<FreeLookCamera>();
    view->follow = focus;
    view->lookAt = focus;
    view->binding = CameraBinding::World;
    view->middleRig = middle;
    // The outer orbits derive from the middle one. A middle of {4, 12.5} gives a top of {7, 11}
    // and a bottom of {2, 11.5}. The floor of 0.5 applies once the middle height is below 2.5 and
    // keeps the low orbit above the focus.
    view->topRig = {middle.height + 3.0f, middle.radius - 1.5f};
    view->bottomRig = {std::max(0.5f, middle.height - 2.0f), middle.radius - 1.0f};
    view->yAxisValue = height;
    view->followDamping = 0.0f;
    view->fieldOfView = 55.0f;
    // The menu turns these views itself: no finger or key swings them.
    view->axisReader = [](const std::string&) { return 0.0f; };
    return view;
}

}  // namespace

// These are the catalogue names BuildSet asks for, so a mesh added there belongs in this list too.
// Planes are absent because they are fetched by model and colours.
const std::vector<std::string>& HangarBuilder::MeshNames() {
    static const std::vector<std::string> names = {"HangarApron", "Hangar",       "HangarLamp",
                                                   "FuelTruck",   "CargoBox",     "PineTree",
                                                   "RoundTree",   "ControlTower", "PlaneStand"};
    return names;
}

void HangarBuilder::Build(GarageParts& parts) {
    // Without a render system the sky is skipped and the rest is still built.
    if (auto* render = Runtime::Current().TryGet<RenderSystem>()) render->SetSky(HangarSky());
    BuildSet(parts);
    BuildPlanes(parts);
    BuildCameras(parts);
}

void HangarBuilder::BuildSet(GarageParts& parts) {
    ModelCatalog& catalog = ModelCatalog::Shared();
    GameObject* set = SceneObjects::Empty("Hangar", nullptr);
    SceneObjects::MeshObject("Apron", set, catalog.Get("HangarApron"));
    SceneObjects::MeshObject("HangarBuilding", set, catalog.Get("Hangar"));
    // Odd and even lamps take opposite sides and each pair shares a row: lamps 2 and 3 hang at x
    // -7 and 7, both at z 0.
    for (int i = 0; i < 6; ++i) {
        GameObject* lamp = SceneObjects::MeshObject("Lamp", set, catalog.Get("HangarLamp"));
        lamp->transform.localPosition = {i % 2 ? 7.0f : -7.0f, 13.2f,
                                         -10.0f + 10.0f * static_cast<float>(i / 2)};
    }
    // Work gear along the walls, clear of the views' circle.
    GameObject* truck = SceneObjects::MeshObject("FuelTruck", set, catalog.Get("FuelTruck"));
    truck->transform.localPosition = {-16.0f, 0.15f, 12.0f};
    truck->transform.localRotation = Transform::Euler({0.0f, 20.0f, 0.0f});
    // Crates 0 to 2 stand at floor height 0.15, and i / 3 raises crates 3 and 4 to 1.35.
    for (int i = 0; i < 5; ++i) {
        GameObject* crate = SceneObjects::MeshObject("Crate", set, catalog.Get("CargoBox"));
        crate->transform.localPosition = {15.5f + (i % 2) * 1.4f, 0.15f + (i / 3) * 1.2f,
                                          13.0f - 1.5f * (i % 3)};
    }
    for (int i = 0; i < 8; ++i) {
        const char* kind = i % 2 ? "PineTree" : "RoundTree";
        GameObject* tree = SceneObjects::MeshObject(kind, set, catalog.Get(kind));
        tree->transform.localPosition = {-70.0f + 20.0f * static_cast<float>(i), 0.0f,
                                         -150.0f - 12.0f * static_cast<float>(i % 3)};
    }
    GameObject* tower = SceneObjects::MeshObject("ControlTower", set, catalog.Get("ControlTower"));
    tower->transform.localPosition = {90.0f, 0.0f, -210.0f};

    parts.stand = SceneObjects::MeshObject("PlaneStand", set, catalog.Get("PlaneStand"));
    parts.stand->transform.localPosition = kStandPosition;
}

void HangarBuilder::BuildPlanes(GarageParts& parts) {
    GameObject* shown = SceneObjects::Empty("Planes", parts.stand);
    for (size_t i = 0; i < parts.data.planes.size(); ++i) {
        const PlaneData& plane = parts.data.planes[i];
        const ModelParts& model = ModelCatalog::Shared().Plane(plane.model, plane.colors);
        GameObject* holder = SceneObjects::Empty(plane.name, shown, false);
        const float scale = ShownScale(model);
        holder->transform.localScale = glm::vec3(scale);
        holder->transform.localPosition = {0.0f, kPlaneStandTop + model.groundClearance * scale, 0.0f};
        // Nose towards the door, a little turned, as a plane is parked for the photo.
        holder->transform.localRotation = Transform::Euler({0.0f, 30.0f, 0.0f});
        SceneObjects::PlaneModel(holder, model, nullptr);
        parts.menu->planesButton.at(i).model = holder;
    }
}

void HangarBuilder::BuildCameras(GarageParts& parts) {
    constexpr float kStandToFocus = 1.0f;
    GameObject* focus = SceneObjects::Empty("ViewFocus", parts.stand);
    focus->transform.localPosition = {0.0f, kStandToFocus, 0.0f};
    // The main menu looks from a little further and higher; the selection panels come closer.
    parts.menu->MenuCamera = MenuView("MenuCamera", focus, {4.0f, 12.5f}, 0.5f);
    // The main menu's buttons stand beside the plane: the view widens on narrow screens to keep it
    // clear of them (the menu names them once they are built).
    auto* fit = parts.menu->MenuCamera->gameObject()->AddComponent<HangarViewFit>();
    for (size_t i = 0; i < parts.data.planes.size(); ++i) {
        const PlaneData& plane = parts.data.planes[i];
        const ModelParts& model = ModelCatalog::Shared().Plane(plane.model, plane.colors);
        GameObject* shown = parts.menu->planesButton.at(i).model.get();
        // The scale BuildPlanes gave it: reading the model's vertices again would cost as much.
        const Room room = RoomOf(model, shown->transform.localScale.x, kStandToFocus);
        fit->rooms.push_back({shown, room.reach, room.bottom, room.top});
    }
    parts.menu->cam = MenuView("SelectionCamera", focus, {3.0f, 11.5f}, 0.5f);
    parts.menu->cam->xAxisValue = 40.0f;
    GameObject* eye = SceneObjects::Eye("MainCamera", nullptr);
    eye->tag = "MainCamera";
    eye->GetComponent<CameraBrain>()->blendTime = 1.0f;
}
