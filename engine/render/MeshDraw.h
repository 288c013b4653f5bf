#pragma once
#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

// One mesh placed in the world. The mesh must outlive the Render call; the renderer keeps its own copy
// on the GPU, keyed by the mesh's identity and revision.
struct MeshDraw {
    const Mesh* mesh = nullptr;
    glm::mat4 model{1.0f};
    glm::vec4 tint{1.0f};  // multiplies the vertex colours; alpha below 1 blends the mesh
};
