#include "content/models/ModelCatalog.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <tuple>

#include "content/models/AirfieldModel.h"
#include "content/models/CargoDropModel.h"
#include "content/models/CargoPlaneModel.h"
#include "content/models/CheckpointRingModel.h"
#include "content/models/CityModel.h"
#include "content/models/CloudModel.h"
#include "content/models/CoinModel.h"
#include "content/models/EnemyJetModel.h"
#include "content/models/FighterJetModel.h"
#include "content/models/FireModel.h"
#include "content/models/FuelTruckModel.h"
#include "content/models/HelicopterModel.h"
#include "content/models/MeshTiles.h"
#include "content/models/MissileModel.h"
#include "content/models/NightHawkModel.h"
#include "content/models/PlaneStandModel.h"
#include "content/models/PrivateJetModel.h"
#include "content/models/PropPlaneModels.h"
#include "content/models/Terrain.h"
#include "content/models/TreeModel.h"
#include "engine/render/MeshResidency.h"

namespace {

struct MeshRecipe {
    std::string_view name;
    std::function<Mesh()> build;
};

const std::vector<MeshRecipe>& MeshRecipes() {
    static const std::vector<MeshRecipe> recipes = {
        {"EnemyJet", BuildEnemyJet},
        {"Missile", BuildMissile},
        {"Terrain", [] { return WorldTerrain().BuildMesh(); }},
        {"Water", [] { return WorldTerrain().BuildWaterMesh(); }},
        {"Runway", BuildRunway},
        {"ControlTower", BuildControlTower},
        {"Hangar", BuildHangar},
        {"PlaneStand", BuildPlaneStand},
        {"HangarApron", BuildHangarApron},
        {"HangarLamp", BuildHangarLamp},
        {"Airfield", BuildAirfield},
        {"City", [] { return BuildCityBlocks(); }},
        {"Fire", BuildFire},
        {"CheckpointRing", BuildCheckpointRing},
        {"Coin", BuildCoin},
        {"CargoBox", BuildCargoBox},
        {"Parachute", BuildParachute},
        {"FuelTruck", BuildFuelTruck},
        {"PineTree", BuildPineTree},
        {"RoundTree", BuildRoundTree},
        {"Forest", [] { return BuildForest(WorldTerrain()); }},
        {"Cloud", [] { return BuildCloud(1); }},
        {"Cloud2", [] { return BuildCloud(2); }},
        {"Cloud3", [] { return BuildCloud(3); }},
        // Over the whole world, under the altitude ceiling with room to fly above them.
        {"CloudField", [] { return BuildCloudField(5, 45, 5200.0f, 320.0f, 480.0f); }},
    };
    return recipes;
}

const MeshRecipe& FindMesh(std::string_view name) {
    for (const MeshRecipe& recipe : MeshRecipes()) {
        if (recipe.name == name) return recipe;
    }
    std::string known;
    for (const std::string& each : ModelCatalog::MeshNames())
        known += (known.empty() ? "" : ", ") + each;
    throw std::invalid_argument("unknown model '" + std::string(name) + "'; the models are " + known);
}

// Tiles along each side of the world's big meshes: about 750 m each over the 6 km world (the town is
// 660 m across), small enough that most fall outside a view, few enough that their draw calls stay cheap.
struct TiledMesh {
    std::string_view name;
    int perSide;
    // Its whole is read for collision too: the loading workers cut its tiles once the collision jobs
    // have taken it, or it would be made twice (the tiles let the whole's copy go).
    bool solid;
};
constexpr TiledMesh kTiledMeshes[] = {
    {"Terrain", 8, false}, {"Forest", 8, true}, {"City", 3, true}, {"CloudField", 6, false}};

const TiledMesh* FindTiled(std::string_view name) {
    for (const TiledMesh& tiled : kTiledMeshes)
        if (tiled.name == name) return &tiled;
    return nullptr;
}

struct PlaneRecipe {
    std::string_view look;
    std::function<ModelParts(const PlaneColors&)> build;
    std::function<PlaneColors()> colors;
};

const std::vector<PlaneRecipe>& PlaneRecipes() {
    static const std::vector<PlaneRecipe> recipes = {
        {"Racer", BuildRacerPlane, RacerColors},           {"Trainer", BuildTrainerPlane, TrainerColors},
        {"PrivateJet", BuildPrivateJet, PrivateJetColors}, {"Fighter", BuildFighterJet, FighterJetColors},
        {"Cargo", BuildCargoPlane, CargoPlaneColors},      {"Helicopter", BuildHelicopter, HelicopterColors},
        {"NightHawk", BuildNightHawk, NightHawkColors},
    };
    return recipes;
}

const PlaneRecipe& FindPlane(std::string_view look) {
    for (const PlaneRecipe& recipe : PlaneRecipes()) {
        if (recipe.look == look) return recipe;
    }
    std::string known;
    for (const std::string& name : ModelCatalog::PlaneLooks())
        known += (known.empty() ? "" : ", ") + name;
    throw std::invalid_argument("unknown plane look '" + std::string(look) + "'; the looks are " + known);
}

auto Tied(const PlaneColors& c) {
    return std::tie(c.primary.r, c.primary.g, c.primary.b, c.primary.a, c.secondary.r, c.secondary.g,
                    c.secondary.b, c.secondary.a, c.accent.r, c.accent.g, c.accent.b, c.accent.a);
}

}  // namespace

bool ModelCatalog::PlaneKey::operator<(const PlaneKey& other) const {
    if (look != other.look) return look < other.look;
    return Tied(colors) < Tied(other.colors);
}

ModelCatalog::ModelCatalog() = default;

ModelCatalog::~ModelCatalog() {
    StopPrebuild();
}

void ModelCatalog::StopPrebuild() {
    stopWorkers_->store(true);
    for (std::thread& worker : workers_)
        if (worker.joinable()) worker.join();
    workers_.clear();
    stopWorkers_->store(false);
}

namespace {
std::unique_ptr<ModelCatalog>& SharedCatalog() {
    static auto catalog = std::make_unique<ModelCatalog>();
    return catalog;
}
}  // namespace

ModelCatalog& ModelCatalog::Shared() {
    return *SharedCatalog();
}

ModelCatalog::Slot<Mesh>& ModelCatalog::MeshSlot(std::string_view name) {
    std::lock_guard lock(mutex_);
    auto found = meshes_.find(name);
    if (found == meshes_.end())
        found = meshes_.emplace(std::string(name), std::make_unique<Slot<Mesh>>()).first;
    return *found->second;
}

ModelCatalog::Slot<ModelParts>& ModelCatalog::PlaneSlot(std::string_view look, const PlaneColors& colors) {
    std::lock_guard lock(mutex_);
    PlaneKey key{std::string(look), colors};
    auto found = planes_.find(key);
    if (found == planes_.end())
        found = planes_.emplace(std::move(key), std::make_unique<Slot<ModelParts>>()).first;
    return *found->second;
}

const Mesh& ModelCatalog::Get(std::string_view name) {
    const MeshRecipe& recipe = FindMesh(name);
    Slot<Mesh>& slot = MeshSlot(name);
    std::call_once(slot.once, [&] {
        slot.built = std::make_unique<Mesh>(recipe.build());
        slot.built->name = std::string(name);
        // The recipe makes the same vertices every time, so once the GPU has them the catalog's copy
        // can go; a reader (a collision shape, a re-upload) gets them made again.
        slot.built->residency = MeshResidency::Make(*slot.built, [&recipe](Mesh& mesh) {
            Mesh again = recipe.build();
            mesh.vertices = std::move(again.vertices);
            mesh.indices = std::move(again.indices);
        });
        slot.ready.store(true, std::memory_order_release);
    });
    return *slot.built;
}

bool ModelCatalog::IsTiled(std::string_view name) {
    return FindTiled(name) != nullptr;
}

const std::vector<Mesh>& ModelCatalog::Tiles(std::string_view name) {
    const TiledMesh* tiled = FindTiled(name);
    if (!tiled) throw std::invalid_argument("the model '" + std::string(name) + "' is not drawn in tiles");
    const MeshRecipe& recipe = FindMesh(name);
    Slot<std::vector<Mesh>>* slot;
    {
        std::lock_guard lock(mutex_);
        auto found = tiles_.find(name);
        if (found == tiles_.end())
            found = tiles_.emplace(std::string(name), std::make_unique<Slot<std::vector<Mesh>>>()).first;
        slot = found->second.get();
    }
    std::call_once(slot->once, [&] {
        // Cut from the whole mesh the collision shapes read too, so it is made once.
        const Mesh& whole = Get(name);
        {
            const MeshDataLease lease(whole);
            slot->built = std::make_unique<std::vector<Mesh>>(MeshTiles::Split(whole, tiled->perSide));
        }
        // Only its tiles are drawn, so the whole goes once its other readers (collision) let it go.
        if (MeshResidency* residency = whole.residency.get()) residency->DropCpuCopyWhenIdle();
        for (size_t i = 0; i < slot->built->size(); ++i) {
            (*slot->built)[i].residency = MeshResidency::Make(
                (*slot->built)[i], [&recipe, tiled, i, name = std::string(name)](Mesh& tile) {
                    Mesh again = recipe.build();
                    again.name = name;
                    std::vector<Mesh> cut = MeshTiles::Split(again, tiled->perSide);
                    tile.vertices = std::move(cut.at(i).vertices);
                    tile.indices = std::move(cut.at(i).indices);
                });
        }
        slot->ready.store(true, std::memory_order_release);
    });
    return *slot->built;
}

const ModelParts& ModelCatalog::Plane(std::string_view look) {
    return Plane(look, DefaultColors(look));
}

const ModelParts& ModelCatalog::Plane(std::string_view look, const PlaneColors& colors) {
    const PlaneRecipe& recipe = FindPlane(look);
    Slot<ModelParts>& slot = PlaneSlot(look, colors);
    std::call_once(slot.once, [&] {
        slot.built = std::make_unique<ModelParts>(recipe.build(colors));
        slot.ready.store(true, std::memory_order_release);
    });
    return *slot.built;
}

size_t ModelCatalog::BuiltCount() const {
    std::lock_guard lock(mutex_);
    size_t count = 0;
    for (const auto& [name, slot] : meshes_)
        count += slot->ready.load(std::memory_order_acquire) ? 1 : 0;
    for (const auto& [key, slot] : planes_)
        count += slot->ready.load(std::memory_order_acquire) ? 1 : 0;
    return count;
}

void ModelCatalog::Prebuild(const std::vector<std::pair<std::string, PlaneColors>>& planes, int threads,
                            std::vector<std::function<void()>> alsoAfterTheWorld,
                            const std::vector<std::string>& meshes) {
    auto isWanted = [&meshes](const std::string& name) {
        return std::find(meshes.begin(), meshes.end(), name) != meshes.end();
    };
    // The tiles are for drawing: a scene never drawn leaves out the meshes that are only drawn, and gets
    // no tiles either.
    const bool drawn = std::any_of(std::begin(kTiledMeshes), std::end(kTiledMeshes), [&](const TiledMesh& t) {
        return !t.solid && isWanted(std::string(t.name));
    });
    // A solid mesh is held on the CPU from when it is made until its tiles are cut, after the collision
    // jobs: otherwise the packer or the tiles could let it go in between, and it would be made again.
    std::map<std::string, std::shared_ptr<std::optional<MeshDataLease>>> held;
    // Biggest first, so no worker is left with a long one at the end; the planes come after the world.
    auto jobs = std::make_shared<std::vector<std::function<void()>>>();
    for (const std::string& name : {std::string("Terrain"), std::string("Forest"), std::string("City"),
                                    std::string("CloudField"), std::string("Water")}) {
        if (!isWanted(name)) continue;
        const TiledMesh* tiled = drawn ? FindTiled(name) : nullptr;
        if (tiled && !tiled->solid) {
            jobs->push_back([this, name] { Tiles(name); });
        } else if (tiled) {
            auto& lease = held[name] = std::make_shared<std::optional<MeshDataLease>>();
            jobs->push_back([this, name, lease] { lease->emplace(Get(name)); });
        } else {
            jobs->push_back([this, name] { Get(name); });
        }
    }
    for (auto& job : alsoAfterTheWorld)
        jobs->push_back(std::move(job));
    for (auto& [name, lease] : held) {
        jobs->push_back([this, name = name, lease = lease] {
            Tiles(name);
            lease->reset();
        });
    }
    for (const auto& [look, colors] : planes)
        jobs->push_back([this, look = look, colors = colors] { Plane(look, colors); });
    for (const std::string& name : meshes)
        jobs->push_back([this, name] { Get(name); });
    auto next = std::make_shared<std::atomic<size_t>>(0);
    for (int i = 0; i < threads; ++i) {
        workers_.emplace_back([jobs, next, stop = stopWorkers_] {
            for (size_t job = (*next)++; job < jobs->size() && !stop->load(); job = (*next)++) {
                try {
                    (*jobs)[job]();
                } catch (const std::exception&) {
                    // The scene builder asks again and gets the error where it can report it.
                }
            }
        });
    }
}

const std::vector<std::string>& ModelCatalog::MeshNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const MeshRecipe& recipe : MeshRecipes())
            list.emplace_back(recipe.name);
        return list;
    }();
    return names;
}

const std::vector<std::string>& ModelCatalog::PlaneLooks() {
    static const std::vector<std::string> looks = [] {
        std::vector<std::string> list;
        for (const PlaneRecipe& recipe : PlaneRecipes())
            list.emplace_back(recipe.look);
        return list;
    }();
    return looks;
}

bool ModelCatalog::HasMesh(std::string_view name) {
    const auto& names = MeshNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool ModelCatalog::IsPlaneLook(std::string_view look) {
    const auto& looks = PlaneLooks();
    return std::find(looks.begin(), looks.end(), look) != looks.end();
}

PlaneColors ModelCatalog::DefaultColors(std::string_view look) {
    return FindPlane(look).colors();
}

const Terrain& ModelCatalog::WorldTerrain() const {
    return ::WorldTerrain();
}
