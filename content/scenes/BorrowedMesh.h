#pragma once
#include <memory>

#include "engine/render/Mesh.h"

// A mesh renderer's handle on a mesh that the model catalogue owns for the whole run: it points at the
// catalogue's copy without sharing its ownership, so every object showing a model draws the same mesh.
inline std::shared_ptr<const Mesh> BorrowedMesh(const Mesh& mesh) {
    return std::shared_ptr<const Mesh>(std::shared_ptr<const Mesh>(), &mesh);
}
