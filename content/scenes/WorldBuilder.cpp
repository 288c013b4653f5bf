#include "content/scenes/WorldBuilder.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "content/models/AirfieldModel.h"
#include "content/models/ModelCatalog.h"
#include "content/models/Palette.h"
#include "content/models/Terrain.h"
#include "content/scenes/MainGameParts.h"
#include "content/scenes/SceneObjects.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletShape.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/HeightGrid.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshResidency.h"
#include "game/flight/ExplosionManager.h"
#include "game/flight/GameManager.h"

namespace {

// What a plane crashes into: the ground, the buildings, the trees and the airfield's structures. The
// runway's surface stays off it: a plane rolls on it on its wheels.
void Obstacle(GameObject* object) {
    object->layer = ExplosionManager::kObstacleLayer;
}

BoxCollider* Solid(GameObject* parent, const char* name, glm::vec3 center, glm::vec3 size) {
    GameObject* object = SceneObjects::Empty(name, parent);
    object->transform.localPosition = center;
    object->AddComponent<BoxCollider>()->size = size;
    return object->GetComponent<BoxCollider>();
}

}  // namespace

// The triangles of a drawn mesh as a collision mesh, taken once per mesh, so every build of the scene (a
// replay, the next level) shares them and their physics tree.
std::shared_ptr<const CollisionMesh> WorldBuilder::ObstacleMesh(const Mesh& mesh) {
    static std::mutex mutex;
    static std::map<uint64_t, std::shared_ptr<const CollisionMesh>> taken;  // by the mesh's identity
    std::lock_guard lock(mutex);
    std::shared_ptr<const CollisionMesh>& shape = taken[mesh.identity.value];
    if (!shape) {
        const MeshDataLease lease(mesh);  // the renderer may have dropped the catalog's copy
        auto made = std::make_shared<CollisionMesh>();
        made->positions.reserve(mesh.vertices.size());
        for (const MeshVertex& v : mesh.vertices)
            made->positions.push_back(v.position);
        made->indices = mesh.indices;
        shape = std::move(made);
    }
    return shape;
}

void WorldBuilder::PrepareObstacles() {
    // The town and the woods sit unscaled in the world.
    for (const char* name : {"City", "Forest"})
        BulletShape::Prepare(ObstacleMesh(ModelCatalog::Shared().Get(name)), glm::vec3(1.0f));
}

void WorldBuilder::Build(MainGameParts& parts) {
    GameObject* world = SceneObjects::Empty("World", nullptr);
    BuildGround(world);
    BuildAirfield(world);
    ModelCatalog& catalog = ModelCatalog::Shared();
    GameObject* city = SceneObjects::MeshObject("City", world, catalog.Get("City"));
    const Terrain::FlatArea town = Terrain::CityArea();
    city->transform.localPosition = {town.center.x, town.height, town.center.y};
    city->AddComponent<MeshCollider>()->SetMesh(ObstacleMesh(catalog.Get("City")));
    Obstacle(city);
    GameObject* forest = SceneObjects::MeshObject("Forest", world, catalog.Get("Forest"));
    forest->AddComponent<MeshCollider>()->SetMesh(ObstacleMesh(catalog.Get("Forest")));
    Obstacle(forest);
    SceneObjects::MeshObject("Clouds", world, catalog.Get("CloudField"));
    BuildLights(parts, world);
}

void WorldBuilder::BuildGround(GameObject* world) {
    ModelCatalog& catalog = ModelCatalog::Shared();
    GameObject* ground = SceneObjects::MeshObject("Terrain", world, catalog.Get("Terrain"));
    const Terrain& terrain = catalog.WorldTerrain();
    HeightGrid grid;
    grid.columns = grid.rows = terrain.VerticesPerSide();
    const float half = terrain.settings().size * 0.5f;
    grid.origin = {-half, -half};
    grid.size = {terrain.settings().size, terrain.settings().size};
    grid.heights = terrain.Heights();
    ground->AddComponent<TerrainCollider>()->SetHeights(std::move(grid));
    Obstacle(ground);
    SceneObjects::MeshObject("Water", world, catalog.Get("Water"));
}

void WorldBuilder::BuildAirfield(GameObject* world) {
    using L = AirfieldLayout;
    GameObject* airfield =
        SceneObjects::MeshObject("Airfield", world, ModelCatalog::Shared().Get("Airfield"));
    // The runway's surface is a flat slab, smoother to roll on than the terrain's grid under it.
    Solid(airfield, "RunwaySurface", {0.0f, (L::kRunwayTop - 1.0f) * 0.5f, 0.0f},
          {L::kRunwayWidth + 10.0f, L::kRunwayTop + 1.0f, L::kRunwayLength});
    Obstacle(
        Solid(airfield, "TowerBody", L::kTowerPosition + glm::vec3(0.0f, 14.0f, 0.0f), {11.0f, 28.0f, 11.0f})
            ->gameObject());
    Obstacle(
        Solid(airfield, "HangarBody", L::kHangarPosition + glm::vec3(0.0f, 7.0f, 0.0f), {36.0f, 14.0f, 40.0f})
            ->gameObject());
}

const Mesh& WorldBuilder::RunwayLights() {
    static const Mesh mesh = [] {
        using L = AirfieldLayout;
        MeshBuilder builder;
        const glm::vec4 edge = Palette::kLitWindow;
        const glm::vec4 threshold{0.4f, 2.0f, 0.6f, 1.0f};
        for (float z = -L::kRunwayLength * 0.5f; z <= L::kRunwayLength * 0.5f; z += 50.0f)
            for (float side : {-1.0f, 1.0f})
                builder.Box({side * (L::kRunwayWidth * 0.5f + 1.5f), 0.5f, z}, glm::vec3(0.8f), edge);
        for (float x = -L::kRunwayWidth * 0.5f; x <= L::kRunwayWidth * 0.5f; x += 3.0f)
            for (float end : {-1.0f, 1.0f})
                builder.Box({x, 0.5f, end * (L::kRunwayLength * 0.5f + 3.0f)}, glm::vec3(0.8f), threshold);
        builder.Sphere(L::kTowerPosition + glm::vec3(0.0f, 30.0f, 0.0f), 1.2f, 1, {2.0f, 0.4f, 0.3f, 1.0f});
        return builder.Build("RunwayLights");
    }();
    return mesh;
}

void WorldBuilder::BuildLights(MainGameParts& parts, GameObject* world) {
    GameObject* day = SceneObjects::Empty("DayLight", world);
    GameObject* night = SceneObjects::Empty("NightLight", world);
    SceneObjects::MeshObject("RunwayLights", night, RunwayLights());
    parts.game->dayLight = day;
    parts.game->nightLight = night;
}
