/*
 * Models two kinds of tree and scatters copies of them over a terrain as one merged mesh.
 * BuildForest makes each tree mesh once, then picks cluster centres and trees from a single random
 * sequence, testing every spot against the terrain before merging a copy. The same seed, cluster
 * count and terrain give the same woods, as long as the number and order of the draws stay
 * unchanged.
 */
#include "content/models/TreeModel.h"

#include <cmath>

#include "content/models/Palette.h"
#include "content/models/Terrain.h"
#include "engine/render/MeshBuilder.h"

namespace {

// Advances the caller's state and returns a value in [0, 1). It drops the low 8 bits, which repeat
// soonest in this kind of generator.
float Scatter(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

bool NearFlatArea(const Terrain& terrain, float x, float z) {
    for (const Terrain::FlatArea& area : terrain.settings().flatAreas) {
        // Signed distance per axis, negative inside; both must be under 60 m, so trees also keep
        // clear of a strip around the area.
        const glm::vec2 outside = glm::abs(glm::vec2(x, z) - area.center) - area.halfSize;
        if (outside.x < 60.0f && outside.y < 60.0f) return true;
    }
    return false;
}

}  // namespace

Mesh BuildPineTree() {
    MeshBuilder builder;
    builder.Cylinder({0.0f, -0.6f, 0.0f}, {0.0f, 2.6f, 0.0f}, 0.35f, 5, Palette::kBark);
    const glm::vec4 darker{glm::vec3(Palette::kPine) * 0.85f, 1.0f};
    builder.Cone({0.0f, 1.8f, 0.0f}, {0.0f, 6.6f, 0.0f}, 2.6f, 7, darker);
    builder.Cone({0.0f, 4.2f, 0.0f}, {0.0f, 8.8f, 0.0f}, 2.0f, 7, Palette::kPine);
    builder.Cone({0.0f, 6.6f, 0.0f}, {0.0f, 11.0f, 0.0f}, 1.35f, 6, Palette::kPine);
    return builder.Build("PineTree");
}

Mesh BuildRoundTree() {
    MeshBuilder builder;
    builder.Cylinder({0.0f, -0.6f, 0.0f}, {0.0f, 3.6f, 0.0f}, 0.32f, 5, Palette::kBark);
    // The scale applies first, then the move: a unit sphere becomes a crown from 2.7 to 7.7 m,
    // which hides the trunk's top at 3.6 m.
    builder.Push().Translate({0.0f, 5.2f, 0.0f}).Scale({2.9f, 2.5f, 2.9f});
    builder.Sphere(glm::vec3(0.0f), 1.0f, 1, Palette::kLeaves);
    builder.Pop();
    builder.Push().Translate({0.9f, 6.6f, 0.5f}).Scale({1.7f, 1.5f, 1.7f});
    builder.Sphere(glm::vec3(0.0f), 1.0f, 0, glm::vec4(glm::vec3(Palette::kLeaves) * 1.1f, 1.0f));
    builder.Pop();
    return builder.Build("RoundTree");
}

Mesh BuildForest(const Terrain& terrain, uint32_t seed, int clusters) {
    MeshBuilder builder;
    const Mesh pine = BuildPineTree();
    const Mesh round = BuildRoundTree();
    uint32_t state = seed * 2654435761u + 1u;
    const float reach = terrain.settings().size * 0.42f;
    const float hill = terrain.settings().hillHeight;
    for (int cluster = 0; cluster < clusters; ++cluster) {
        // Braces fix the order of the two draws, x before z; function arguments would not.
        const glm::vec2 centre{(Scatter(state) * 2.0f - 1.0f) * reach,
                               (Scatter(state) * 2.0f - 1.0f) * reach};
        const bool pines = Scatter(state) < 0.55f;
        const int trees = 8 + static_cast<int>(Scatter(state) * 14.0f);
        for (int tree = 0; tree < trees; ++tree) {
            const float angle = Scatter(state) * 6.2831853f;
            // The square root spreads trees evenly over the disc; without it they would crowd the
            // centre. Half of them land beyond 78 m.
            const float distance = std::sqrt(Scatter(state)) * 110.0f;
            const float x = centre.x + std::cos(angle) * distance, z = centre.y + std::sin(angle) * distance;
            const float y = terrain.Height(x, z);
            const float slope = std::abs(terrain.Height(x + 6.0f, z) - terrain.Height(x - 6.0f, z)) +
                                std::abs(terrain.Height(x, z + 6.0f) - terrain.Height(x, z - 6.0f));
            const float scale = 0.75f + Scatter(state) * 0.6f;
            const float turn = Scatter(state) * 360.0f;
            // Tested after all of the tree's draws, so a rejected spot uses up as many numbers as
            // an accepted one and the trees after it stay put. Rejected trees are not replaced.
            if (y < terrain.WaterLevel() + 4.0f || y > hill * 0.5f || slope > 7.0f ||
                NearFlatArea(terrain, x, z)) {
                continue;
            }
            builder.Push().Translate({x, y, z}).Rotate(turn, {0, 1, 0}).Scale(scale);
            builder.Merge(pines ? pine : round);
            builder.Pop();
        }
    }
    return builder.Build("Forest");
}
