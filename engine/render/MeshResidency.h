#pragma once
#include <functional>
#include <memory>
#include <mutex>

struct Mesh;
struct PackedMesh;

// Lets a mesh live on the GPU alone. A mesh whose owner can make its vertices again (a model built from
// its recipe) carries one: the renderer drops the CPU copy once the driver holds its own, and whoever
// needs the vertices again (a collision shape, a re-upload after the GL context was lost) takes a
// MeshDataLease, which refills them and keeps them until it is let go.
//
// Once a renderer has started, such meshes wait for their upload packed as the GPU takes them (half
// their size), rather than as MeshVertex.
class MeshResidency {
public:
    // `refill` puts the vertices and indices back into the mesh exactly as first built.
    static std::shared_ptr<MeshResidency> Make(Mesh& owner, std::function<void(Mesh&)> refill);
    ~MeshResidency();

    // From now on (a renderer has started) every such mesh, made before or after, keeps only its
    // packed form until it is drawn. Off again: meshes made from then on keep their vertices.
    // Those made before are packed on a thread of its own; FinishPacking waits for it.
    static void KeepPackedUntilDrawn(bool on = true);
    static void FinishPacking();

    // The GPU has the mesh: its CPU copy may go, now or once the last lease ends.
    void DropCpuCopyWhenIdle();
    bool CpuCopyDropped() const;  // no MeshVertex copy now
    // The packed form waiting for its upload, or null.
    std::shared_ptr<const PackedMesh> Packed() const;

private:
    friend class MeshDataLease;
    friend class MeshResidencyLink;
    class Packer;
    MeshResidency(Mesh& owner, std::function<void(Mesh&)> refill);
    void Acquire();
    void Release();
    void PackLocked();
    void DropLocked();
    void Orphan();  // the mesh is gone

    Mesh* owner_;
    std::function<void(Mesh&)> refill_;
    mutable std::mutex mutex_;
    std::shared_ptr<const PackedMesh> packed_;
    int leases_ = 0;
    bool dropWhenIdle_ = false;
    bool packWhenIdle_ = false;
    bool dropped_ = false;
};

// A mesh's handle on its residency. A copied or moved-to mesh owns vertices of its own, so it starts
// without one: it must never drop or refill the original's.
class MeshResidencyLink {
public:
    MeshResidencyLink() = default;
    MeshResidencyLink(const MeshResidencyLink&) {}
    MeshResidencyLink(MeshResidencyLink&&) noexcept {}
    MeshResidencyLink& operator=(const MeshResidencyLink&);
    MeshResidencyLink& operator=(MeshResidencyLink&&) noexcept;
    MeshResidencyLink& operator=(std::shared_ptr<MeshResidency> residency);
    ~MeshResidencyLink();

    MeshResidency* get() const { return residency_.get(); }
    std::weak_ptr<MeshResidency> Watch() const { return residency_; }

private:
    void Reset();
    std::shared_ptr<MeshResidency> residency_;
};

// While held, the mesh's vertices and indices are on the CPU (refilled if they had been dropped) and are
// not dropped. A mesh without a residency always keeps its vertices; the lease then does nothing.
// Throws what the refill throws when the vertices cannot be made again.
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
