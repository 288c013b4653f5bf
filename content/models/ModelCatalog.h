#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/models/ModelParts.h"
#include "content/models/PlaneColors.h"
#include "engine/render/Mesh.h"

class Terrain;

// Every model of the game, built the first time it is asked for and then shared: scenes hold
// `const Mesh&` into the catalog, so the catalog must outlive them (the shared one lives as long as
// the program). Main thread only.
//
// Meshes by name: EnemyJet, Missile, Terrain, Water, Runway, ControlTower, Hangar, PlaneStand,
// HangarApron, HangarLamp, Airfield, City,
// Fire, CheckpointRing, Coin, CargoBox, Parachute, FuelTruck, PineTree, RoundTree, Forest, Cloud,
// Cloud2, Cloud3, CloudField.
// Planes by look: Racer, Trainer, PrivateJet, Fighter, Cargo, Helicopter, NightHawk; each in its own
// colours or in any scheme asked for (one copy per look and scheme).
class ModelCatalog {
public:
    ModelCatalog();
    ~ModelCatalog();
    ModelCatalog(const ModelCatalog&) = delete;
    ModelCatalog& operator=(const ModelCatalog&) = delete;

    static ModelCatalog& Shared();

    // Throws std::invalid_argument naming the known models when `name` is none of them.
    const Mesh& Get(std::string_view name);
    const ModelParts& Plane(std::string_view look);
    const ModelParts& Plane(std::string_view look, const PlaneColors& colors);

    static const std::vector<std::string>& MeshNames();
    static const std::vector<std::string>& PlaneLooks();
    static bool HasMesh(std::string_view name);
    static bool IsPlaneLook(std::string_view look);
    // A look's own colours; throws std::invalid_argument for an unknown look.
    static PlaneColors DefaultColors(std::string_view look);

    // The world the terrain, water and forest meshes were made from.
    const Terrain& WorldTerrain() const;

    size_t BuiltCount() const { return meshes_.size() + planes_.size(); }

private:
    struct PlaneKey {
        std::string look;
        PlaneColors colors;
        bool operator<(const PlaneKey& other) const;
    };

    std::map<std::string, std::unique_ptr<Mesh>, std::less<>> meshes_;
    std::map<PlaneKey, std::unique_ptr<ModelParts>> planes_;
};
