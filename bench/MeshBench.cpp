#include <benchmark/benchmark.h>

#include <string>

#include "content/models/ModelCatalog.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshResidency.h"
#include "engine/render/PackedMesh.h"

namespace {

// What the model catalogue's meshes cost on the CPU as built and as they wait for the GPU, and what
// packing them costs: the world's big meshes are packed on a thread of their own once a window opens.
void BM_PackCatalogMeshes(benchmark::State& state) {
    ModelCatalog& catalog = ModelCatalog::Shared();
    double builtBytes = 0.0, packedBytes = 0.0;
    // An earlier benchmark of the same run may have drawn these meshes, leaving only their GPU copy: each is
    // read under a lease, which refills its vertices for the reading.
    for (const std::string& name : ModelCatalog::MeshNames()) {
        const MeshDataLease lease(catalog.Get(name));
        const Mesh& mesh = lease.mesh();
        builtBytes += static_cast<double>(mesh.vertices.size() * sizeof(MeshVertex) +
                                          mesh.indices.size() * sizeof(uint32_t));
    }
    for (auto _ : state) {
        packedBytes = 0.0;
        for (const std::string& name : ModelCatalog::MeshNames()) {
            const MeshDataLease lease(catalog.Get(name));
            const PackedMesh packed = PackedMesh::Pack(lease.mesh());
            packedBytes +=
                static_cast<double>(packed.vertices.size() + packed.indices.size() * sizeof(uint32_t));
            benchmark::DoNotOptimize(packed.vertices.data());
        }
    }
    constexpr double kMiB = 1024.0 * 1024.0;
    state.counters["built_MiB"] = builtBytes / kMiB;
    state.counters["packed_MiB"] = packedBytes / kMiB;
}
BENCHMARK(BM_PackCatalogMeshes)->Unit(benchmark::kMillisecond);

}  // namespace
