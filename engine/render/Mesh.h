#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/MeshResidency.h"

// A low-poly mesh: triangles with a colour per vertex. Normals are per vertex too, so a model
// that wants flat shading gives each face its own vertices (MeshBuilder does that for you).
struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 color{1.0f};
};

// A number no other mesh has had in this run. A copy, or a mesh assigned over, gets a number of its own,
// so the renderer never mistakes new vertices for an old mesh's that lived at the same address.
struct MeshIdentity {
    uint64_t value = Next();

    MeshIdentity() = default;
    MeshIdentity(const MeshIdentity&) : value(Next()) {}
    // Assigning a mesh over another makes it a different mesh as far as the GPU copy goes.
    MeshIdentity& operator=(const MeshIdentity&) {
        value = Next();
        return *this;
    }

    static uint64_t Next() {
        static std::atomic<uint64_t> counter{0};
        return ++counter;
    }
};

struct Mesh {
    Mesh() = default;
    // A copy has vertices of its own, even of a mesh that lives on the GPU alone.
    Mesh(const Mesh& other) {
        const MeshDataLease lease(other);
        CopyFrom(other);
    }
    Mesh& operator=(const Mesh& other) {
        if (this == &other) return *this;
        const MeshDataLease lease(other);
        CopyFrom(other);
        return *this;
    }
    Mesh(Mesh&&) = default;
    Mesh& operator=(Mesh&&) = default;

    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle, counter-clockwise seen from outside
    bool transparent = false;       // drawn after the opaque pass, blended
    // Bumped whenever the vertex data changes, so the renderer knows to upload again.
    uint32_t revision = 0;
    // Keys the renderer's copy of this mesh on the GPU (together with the revision).
    MeshIdentity identity;
    // Set by an owner that can make the vertices again: the renderer then drops them once the GPU has
    // them. Read the vertices of such a mesh through a MeshDataLease.
    MeshResidencyLink residency;

private:
    void CopyFrom(const Mesh& other) {
        name = other.name;
        vertices = other.vertices;
        indices = other.indices;
        transparent = other.transparent;
        revision = other.revision;
        identity = other.identity;    // a number of its own
        residency = other.residency;  // none: this copy owns its vertices
    }
};
