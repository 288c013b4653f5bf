#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "content/models/ModelParts.h"
#include "content/models/PlaneColors.h"
#include "engine/render/Mesh.h"

class Terrain;

// Every model of the game, built the first time it is asked for and then shared: scenes hold
// `const Mesh&` into the catalog, so the catalog must outlive them (the shared one lives as long as
// the program). Thread-safe: Prebuild has workers build models ahead of the scene builder, which
// waits only for a model a worker is still on.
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
    // The world's big meshes (Terrain, Forest, City, CloudField) cut into a grid of tiles that the
    // renderer culls one by one; drawn together they are the whole mesh. Built once, like Get, and
    // living on the GPU alone once uploaded. Throws std::invalid_argument for a mesh drawn whole.
    const std::vector<Mesh>& Tiles(std::string_view name);
    static bool IsTiled(std::string_view name);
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

    // Starts building the given meshes and plane looks on `threads` worker threads and returns at once;
    // `alsoAfterTheWorld` runs on them once the world's meshes are under way (what is made from them).
    // The workers are joined when the catalog goes.
    void Prebuild(const std::vector<std::pair<std::string, PlaneColors>>& planes, int threads,
                  std::vector<std::function<void()>> alsoAfterTheWorld = {},
                  const std::vector<std::string>& meshes = MeshNames());

    size_t BuiltCount() const;
    // Lets the workers finish the model each is on, starts no other and waits for them: a game that
    // ends must not leave them building from the world while the program's statics are torn down.
    void StopPrebuild();

private:
    template <class T>
    struct Slot {
        std::once_flag once;
        std::unique_ptr<T> built;
        std::atomic<bool> ready{false};
    };
    Slot<Mesh>& MeshSlot(std::string_view name);
    Slot<ModelParts>& PlaneSlot(std::string_view look, const PlaneColors& colors);

    struct PlaneKey {
        std::string look;
        PlaneColors colors;
        bool operator<(const PlaneKey& other) const;
    };

    mutable std::mutex mutex_;  // guards the two maps; a slot builds under its own once-flag
    std::map<std::string, std::unique_ptr<Slot<Mesh>>, std::less<>> meshes_;
    std::map<PlaneKey, std::unique_ptr<Slot<ModelParts>>> planes_;
    std::map<std::string, std::unique_ptr<Slot<std::vector<Mesh>>>, std::less<>> tiles_;
    std::vector<std::thread> workers_;
    std::shared_ptr<std::atomic<bool>> stopWorkers_ = std::make_shared<std::atomic<bool>>(false);
};
