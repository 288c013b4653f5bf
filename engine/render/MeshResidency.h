#pragma once
#include <functional>
#include <memory>
#include <mutex>

struct Mesh;

// Lets a mesh live on the GPU alone. A mesh whose owner can make its vertices again (a model built from
// its recipe) carries one: the renderer drops the CPU copy once the driver holds its own, and whoever
// needs the vertices again (a collision shape, a re-upload after the GL context was lost) takes a
// MeshDataLease, which refills them and keeps them until it is let go.
class MeshResidency {
public:
    // `refill` puts the vertices and indices back into the mesh exactly as first built.
    static std::shared_ptr<MeshResidency> Make(Mesh& owner, std::function<void(Mesh&)> refill);

    // The GPU has the mesh: its CPU copy may go, now or once the last lease ends.
    void DropCpuCopyWhenIdle();
    bool CpuCopyDropped() const;

private:
    friend class MeshDataLease;
    MeshResidency(Mesh& owner, std::function<void(Mesh&)> refill)
        : owner_(owner), refill_(std::move(refill)) {}
    void Acquire();
    void Release();
    void DropLocked();

    Mesh& owner_;
    std::function<void(Mesh&)> refill_;
    mutable std::mutex mutex_;
    int leases_ = 0;
    bool dropWhenIdle_ = false;
    bool dropped_ = false;
};

// A mesh's handle on its residency. A copied or moved-to mesh owns vertices of its own, so it starts
// without one: it must never drop or refill the original's.
class MeshResidencyLink {
public:
    MeshResidencyLink() = default;
    MeshResidencyLink(const MeshResidencyLink&) {}
    MeshResidencyLink(MeshResidencyLink&&) noexcept {}
    MeshResidencyLink& operator=(const MeshResidencyLink&) {
        residency_.reset();
        return *this;
    }
    MeshResidencyLink& operator=(MeshResidencyLink&&) noexcept {
        residency_.reset();
        return *this;
    }
    MeshResidencyLink& operator=(std::shared_ptr<MeshResidency> residency) {
        residency_ = std::move(residency);
        return *this;
    }

    MeshResidency* get() const { return residency_.get(); }
    std::weak_ptr<MeshResidency> Watch() const { return residency_; }

private:
    std::shared_ptr<MeshResidency> residency_;
};

// While held, the mesh's vertices and indices are on the CPU (refilled if they had been dropped) and are
// not dropped. A mesh without a residency always keeps its vertices; the lease then does nothing.
class MeshDataLease {
public:
    explicit MeshDataLease(const Mesh& mesh);
    ~MeshDataLease();
    MeshDataLease(const MeshDataLease&) = delete;
    MeshDataLease& operator=(const MeshDataLease&) = delete;

    const Mesh& mesh() const { return mesh_; }

private:
    const Mesh& mesh_;
    MeshResidency* residency_;
};
