/*
 * Makes clouds by piling squashed spheres into one mesh, with sizes and places drawn from a small
 * random sequence. A single cloud and a field share the same heap builder; the field moves and
 * turns the mesh builder first, so the heap lands at its own spot. The sequence lives in a local
 * state passed by reference, so the order of the rolls is part of the result: adding or moving one
 * changes the values drawn after it.
 */
#include "content/models/CloudModel.h"

#include <cmath>

#include "content/models/Palette.h"
#include "engine/render/MeshBuilder.h"

namespace {

float Roll(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    // The top 24 bits over 2^24 give 0 up to but not including 1. A float holds 24 bits exactly,
    // so the result can't round up to 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

void AddPuff(MeshBuilder& builder, const glm::vec3& centre, float radius, const glm::vec4& color) {
    builder.Push().Translate(centre).Scale({1.0f, 0.68f, 1.0f});
    builder.Sphere(glm::vec3(0.0f), radius, 1, color);
    builder.Pop();
}

// A heap: one big puff in the middle, smaller grey-bottomed ones round its foot, a bright one or two
// on top.
void AddPuffs(MeshBuilder& builder, uint32_t seed) {
    uint32_t state = seed * 2246822519u + 3266489917u;
    const float main = 36.0f + Roll(state) * 14.0f;
    AddPuff(builder, {0.0f, main * 0.45f, 0.0f}, main, Palette::kCloud);
    // The roll stays below 1, so this gives 4 to 6 puffs: 0.99 * 3 is cut to 2.
    const int around = 4 + static_cast<int>(Roll(state) * 3.0f);
    for (int i = 0; i < around; ++i) {
        const float angle =
            (static_cast<float>(i) + Roll(state) * 0.6f) * 6.2831853f / static_cast<float>(around);
        const float radius = main * (0.5f + Roll(state) * 0.25f);
        // Stretched along X, as clouds drift in rows.
        const float reach = main * (0.75f + Roll(state) * 0.35f);
        AddPuff(builder, {std::cos(angle) * reach * 1.5f, radius * 0.3f, std::sin(angle) * reach * 0.8f},
                radius, Palette::kCloudShade);
    }
    const int tops = 1 + static_cast<int>(Roll(state) * 2.0f);
    for (int i = 0; i < tops; ++i) {
        const float radius = main * (0.45f + Roll(state) * 0.15f);
        AddPuff(builder, {(Roll(state) - 0.5f) * main, main * 0.95f, (Roll(state) - 0.5f) * main * 0.5f},
                radius, Palette::kCloud);
    }
}

}  // namespace

Mesh BuildCloud(uint32_t seed) {
    MeshBuilder builder;
    AddPuffs(builder, seed);
    return builder.Build("Cloud", true);
}

Mesh BuildCloudField(uint32_t seed, int count, float areaSize, float minHeight, float maxHeight) {
    MeshBuilder builder;
    uint32_t state = seed * 747796405u + 1u;
    for (int i = 0; i < count; ++i) {
        const glm::vec3 at{(Roll(state) - 0.5f) * areaSize, minHeight + Roll(state) * (maxHeight - minHeight),
                           (Roll(state) - 0.5f) * areaSize};
        builder.Push().Translate(at).Rotate(Roll(state) * 360.0f, {0, 1, 0});
        // The shape's seed comes from the cloud's index, not from the field's own rolls, so
        // raising `count` leaves the earlier clouds as they were.
        AddPuffs(builder, seed + static_cast<uint32_t>(i) * 7919u + 1u);
        builder.Pop();
    }
    return builder.Build("CloudField", true);
}
