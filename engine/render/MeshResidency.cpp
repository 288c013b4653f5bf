#include "engine/render/MeshResidency.h"

#include "engine/render/Mesh.h"

std::shared_ptr<MeshResidency> MeshResidency::Make(Mesh& owner, std::function<void(Mesh&)> refill) {
    return std::shared_ptr<MeshResidency>(new MeshResidency(owner, std::move(refill)));
}

void MeshResidency::DropCpuCopyWhenIdle() {
    std::lock_guard lock(mutex_);
    dropWhenIdle_ = true;
    if (leases_ == 0) DropLocked();
}

bool MeshResidency::CpuCopyDropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

void MeshResidency::DropLocked() {
    if (dropped_) return;
    // Swapped out rather than cleared, so the memory goes back.
    std::vector<MeshVertex>().swap(owner_.vertices);
    std::vector<uint32_t>().swap(owner_.indices);
    dropped_ = true;
}

void MeshResidency::Acquire() {
    std::lock_guard lock(mutex_);
    if (dropped_) {
        refill_(owner_);
        dropped_ = false;
    }
    ++leases_;
}

void MeshResidency::Release() {
    std::lock_guard lock(mutex_);
    if (--leases_ == 0 && dropWhenIdle_) DropLocked();
}

MeshDataLease::MeshDataLease(const Mesh& mesh) : mesh_(mesh), residency_(mesh.residency.get()) {
    if (residency_) residency_->Acquire();
}

MeshDataLease::~MeshDataLease() {
    if (residency_) residency_->Release();
}
