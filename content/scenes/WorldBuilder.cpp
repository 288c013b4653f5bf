#include "content/scenes/WorldBuilder.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "content/models/AirfieldModel.h"
#include "content/models/ModelCatalog.h"
#include "content/models/Palette.h"
#include "content/models/Terrain.h"
#include "content/scenes/BorrowedMesh.h"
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
#include "engine/render/MeshRenderer.h"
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

// One of the world's big meshes on its object: the town, the woods, the ground and the clouds as tiles
// (children of the object) that the renderer culls one by one.
void HandOver(GameObject* object, MeshRenderer* renderer, const char* mesh, bool drawn) {
    ModelCatalog& catalog = ModelCatalog::Shared();
    if (!drawn || !ModelCatalog::IsTiled(mesh)) {
        renderer->mesh = BorrowedMesh(catalog.Get(mesh));
        return;
    }
    for (const Mesh& tile : catalog.Tiles(mesh))
        SceneObjects::MeshObject(tile.name, object, tile);
}

}  // namespace

// The triangles of a drawn mesh as collision meshes, taken once per mesh, so every build of the scene (a
// replay, the next level) shares them and their physics trees. In pieces: the woods' tree as one would
// take a loading worker some twenty milliseconds, while the pieces' trees build side by side in a few
// each (and a game that quits at once waits only for the piece under way).
const std::vector<std::shared_ptr<const CollisionMesh>>& WorldBuilder::ObstaclePieces(const Mesh& mesh) {
    static std::mutex mutex;
    static std::map<uint64_t, std::vector<std::shared_ptr<const CollisionMesh>>> taken;  // by mesh identity
    std::lock_guard lock(mutex);
    std::vector<std::shared_ptr<const CollisionMesh>>& pieces = taken[mesh.identity.value];
    if (pieces.empty()) {
        const MeshDataLease lease(mesh);  // the renderer may have dropped the catalog's copy
        CollisionMesh whole;
        whole.positions.reserve(mesh.vertices.size());
        for (const MeshVertex& v : mesh.vertices)
            whole.positions.push_back(v.position);
        whole.indices = mesh.indices;
        for (CollisionMesh& piece : whole.Pieces(static_cast<int>(kPiecesAcross)))
            pieces.push_back(std::make_shared<const CollisionMesh>(std::move(piece)));
    }
    return pieces;
}

std::vector<std::function<void()>> WorldBuilder::ObstaclePreparations() {
    std::vector<std::function<void()>> jobs;
    for (const char* mesh : {"City", "Forest"}) {
        for (size_t piece = 0; piece < kPiecesAcross * kPiecesAcross; ++piece) {
            jobs.push_back([mesh, piece] {
                const auto& pieces = ObstaclePieces(ModelCatalog::Shared().Get(mesh));
                // The town and the woods sit unscaled in the world.
                if (piece < pieces.size()) BulletShape::Prepare(pieces[piece], glm::vec3(1.0f));
            });
        }
    }
    return jobs;
}

bool WorldBuilder::IsDrawnOnly(std::string_view mesh) {
    return mesh == "Terrain" || mesh == "Water" || mesh == "CloudField";
}

GameObject* WorldBuilder::Scenery(MainGameParts& parts, const char* name, GameObject* parent,
                                  const char* mesh) {
    GameObject* object = SceneObjects::Empty(name, parent);
    if (parts.drawing == SceneDrawing::Never) return object;
    auto* renderer = object->AddComponent<MeshRenderer>();
    parts.bigModels.push_back([object, renderer, mesh] { HandOver(object, renderer, mesh, true); });
    return object;
}

GameObject* WorldBuilder::SolidScenery(MainGameParts& parts, const char* name, GameObject* parent) {
    GameObject* object = SceneObjects::Empty(name, parent);
    auto* renderer = object->AddComponent<MeshRenderer>();
    parts.bigModels.push_back([object, renderer, name, drawn = parts.drawing != SceneDrawing::Never] {
        const Mesh& mesh = ModelCatalog::Shared().Get(name);
        for (const std::shared_ptr<const CollisionMesh>& piece : ObstaclePieces(mesh))
            object->AddComponent<MeshCollider>()->SetMesh(piece);
        HandOver(object, renderer, name,
                 drawn);  // after the collision took the whole, which the tiles let go
    });
    Obstacle(object);
    return object;
}

void WorldBuilder::Build(MainGameParts& parts) {
    GameObject* world = SceneObjects::Empty("World", nullptr);
    BuildGround(parts, world);
    BuildAirfield(world);
    GameObject* city = SolidScenery(parts, "City", world);
    const Terrain::FlatArea town = Terrain::CityArea();
    city->transform.localPosition = {town.center.x, town.height, town.center.y};
    SolidScenery(parts, "Forest", world);
    Scenery(parts, "Clouds", world, "CloudField");
    BuildLights(parts, world);
}

void WorldBuilder::HandOverBigModels(MainGameParts& parts) {
    for (const std::function<void()>& handOver : parts.bigModels)
        handOver();
    parts.bigModels.clear();
}

void WorldBuilder::BuildGround(MainGameParts& parts, GameObject* world) {
    GameObject* ground = Scenery(parts, "Terrain", world, "Terrain");
    const Terrain& terrain = ModelCatalog::Shared().WorldTerrain();
    HeightGrid grid;
    grid.columns = grid.rows = terrain.VerticesPerSide();
    const float half = terrain.settings().size * 0.5f;
    grid.origin = {-half, -half};
    grid.size = {terrain.settings().size, terrain.settings().size};
    grid.heights = terrain.Heights();
    ground->AddComponent<TerrainCollider>()->SetHeights(std::move(grid));
    Obstacle(ground);
    Scenery(parts, "Water", world, "Water");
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
