#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/render/Mesh.h"

// Draws a mesh at its object's world transform while enabled on a shown object. Meshes are shared
// (a catalogue of models owns them), so the renderer keeps only a reference.
class MeshRenderer : public Behaviour {
public:
    std::shared_ptr<const Mesh> mesh;
    glm::vec4 tint{1.0f};  // multiplies the vertex colours; alpha below 1 blends

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};
