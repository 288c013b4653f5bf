#include "engine/render/MeshResidency.h"

#include <atomic>
#include <thread>
#include <vector>

#include "engine/platform/FreedMemory.h"
#include "engine/render/Mesh.h"
#include "engine/render/PackedMesh.h"

namespace {
std::atomic<bool> packUntilDrawn{false};

// Every residency made, so a renderer that starts late still finds the meshes made before it.
struct Registry {
    std::mutex mutex;
    std::vector<std::weak_ptr<MeshResidency>> residencies;
};
Registry& Residencies() {
    static Registry registry;
    return registry;
}
}  // namespace

MeshResidency::MeshResidency(Mesh& owner, std::function<void(Mesh&)> refill)
    : owner_(&owner), refill_(std::move(refill)) {}

MeshResidency::~MeshResidency() = default;

std::shared_ptr<MeshResidency> MeshResidency::Make(Mesh& owner, std::function<void(Mesh&)> refill) {
    std::shared_ptr<MeshResidency> made(new MeshResidency(owner, std::move(refill)));
    {
        Registry& registry = Residencies();
        std::lock_guard lock(registry.mutex);
        std::erase_if(registry.residencies, [](const auto& each) { return each.expired(); });
        registry.residencies.push_back(made);
    }
    if (packUntilDrawn.load()) {
        std::lock_guard lock(made->mutex_);
        made->PackLocked();
    }
    return made;
}

// Packs the meshes made before the renderer started, on a thread of its own: the first frame does not
// wait for it. Joined before the registry goes, at the latest when the program ends.
class MeshResidency::Packer {
public:
    static Packer& Shared() {
        static Packer packer;
        return packer;
    }
    ~Packer() { Join(); }

    void Start(std::vector<std::weak_ptr<MeshResidency>> residencies) {
        Join();
        thread_ = std::thread([residencies = std::move(residencies)] {
            for (const auto& each : residencies) {
                if (std::shared_ptr<MeshResidency> residency = each.lock()) {
                    std::lock_guard lock(residency->mutex_);
                    residency->PackLocked();
                }
            }
            FreedMemory::ReturnToSystem();  // the vertices went from the loading workers' arenas
        });
    }
    void Join() {
        if (thread_.joinable()) thread_.join();
    }

private:
    std::thread thread_;
};

void MeshResidency::KeepPackedUntilDrawn(bool on) {
    if (packUntilDrawn.exchange(on) == on || !on) return;
    Residencies();  // made before the packer, so it goes after it
    Packer& packer = Packer::Shared();
    std::vector<std::weak_ptr<MeshResidency>> all;
    {
        Registry& registry = Residencies();
        std::lock_guard lock(registry.mutex);
        all = registry.residencies;
    }
    packer.Start(std::move(all));
}

void MeshResidency::FinishPacking() {
    Packer::Shared().Join();
}

void MeshResidency::PackLocked() {
    if (!owner_ || dropped_ || packed_ || dropWhenIdle_) return;
    if (leases_ > 0) {
        packWhenIdle_ = true;  // a reader is on the vertices: packed when it is done
        return;
    }
    packed_ = std::make_shared<const PackedMesh>(PackedMesh::Pack(*owner_));
    DropLocked();
}

void MeshResidency::DropCpuCopyWhenIdle() {
    std::lock_guard lock(mutex_);
    dropWhenIdle_ = true;
    packed_.reset();  // the GPU has it now
    if (leases_ == 0) DropLocked();
}

bool MeshResidency::CpuCopyDropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

std::shared_ptr<const PackedMesh> MeshResidency::Packed() const {
    std::lock_guard lock(mutex_);
    return packed_;
}

void MeshResidency::DropLocked() {
    if (dropped_ || !owner_) return;
    // Swapped out rather than cleared, so the memory goes back.
    std::vector<MeshVertex>().swap(owner_->vertices);
    std::vector<uint32_t>().swap(owner_->indices);
    dropped_ = true;
}

void MeshResidency::Acquire() {
    std::lock_guard lock(mutex_);
    if (dropped_ && owner_) {
        refill_(*owner_);
        dropped_ = false;
    }
    ++leases_;
}

void MeshResidency::Release() {
    std::lock_guard lock(mutex_);
    if (--leases_ > 0) return;
    if (dropWhenIdle_) {
        DropLocked();
    } else if (packWhenIdle_ || packed_) {
        packWhenIdle_ = false;
        if (!packed_ && owner_) packed_ = std::make_shared<const PackedMesh>(PackedMesh::Pack(*owner_));
        DropLocked();
    }
}

void MeshResidency::Orphan() {
    std::lock_guard lock(mutex_);
    owner_ = nullptr;
    packed_.reset();
}

MeshResidencyLink& MeshResidencyLink::operator=(const MeshResidencyLink&) {
    Reset();
    return *this;
}

MeshResidencyLink& MeshResidencyLink::operator=(MeshResidencyLink&&) noexcept {
    Reset();
    return *this;
}

MeshResidencyLink& MeshResidencyLink::operator=(std::shared_ptr<MeshResidency> residency) {
    Reset();
    residency_ = std::move(residency);
    return *this;
}

MeshResidencyLink::~MeshResidencyLink() {
    Reset();
}

void MeshResidencyLink::Reset() {
    if (residency_) residency_->Orphan();
    residency_.reset();
}

MeshDataLease::MeshDataLease(const Mesh& mesh) : mesh_(mesh), residency_(mesh.residency.get()) {
    if (residency_) residency_->Acquire();
}

MeshDataLease::~MeshDataLease() {
    if (residency_) residency_->Release();
}
