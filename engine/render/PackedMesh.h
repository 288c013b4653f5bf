#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

struct Mesh;

// A mesh as the GPU takes it: positions as floats, normals in 10 bits a component, colours in 8 bits a
// channel (half floats when a colour glows past 1), interleaved; half the size of MeshVertex. Positions
// and indices are exact, normals and colours within a 500th.
struct PackedMesh {
    std::vector<uint8_t> vertices;
    std::vector<uint32_t> indices;  // whole triangles only
    bool byteColours = true;
    glm::vec3 boundsCenter{0.0f};  // a sphere around every vertex, in the mesh's own space
    float boundsRadius = 0.0f;
    std::string problem;  // why the mesh cannot be drawn, empty when it can (no triangles is no problem)

    static constexpr size_t kPositionAndNormalBytes = 16;
    size_t Stride() const { return kPositionAndNormalBytes + (byteColours ? 4 : 8); }

    static PackedMesh Pack(const Mesh& mesh);
};
