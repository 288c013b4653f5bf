#include "content/models/CloudModel.h"

#include <cmath>

#include "content/models/Palette.h"
#include "engine/render/MeshBuilder.h"

namespace {

float Roll(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

void AddPuffs(MeshBuilder& builder, uint32_t seed) {
    uint32_t state = seed * 2246822519u + 3266489917u;
    const int puffs = 4 + static_cast<int>(Roll(state) * 4.0f);
    const float length = 100.0f + Roll(state) * 60.0f;
    for (int i = 0; i < puffs; ++i) {
        const float along = (static_cast<float>(i) + 0.5f) / static_cast<float>(puffs) - 0.5f;
        // Biggest in the middle, so the cloud heaps up over its centre.
        const float radius = (34.0f + Roll(state) * 16.0f) * (1.0f - std::abs(along) * 0.9f);
        const glm::vec3 centre{along * length, radius * 0.45f + Roll(state) * 6.0f,
                               (Roll(state) - 0.5f) * 30.0f};
        builder.Push().Translate(centre).Scale({1.0f, 0.62f, 0.85f});
        builder.Sphere(glm::vec3(0.0f), radius, 1, i % 2 == 0 ? Palette::kCloud : Palette::kCloudShade);
        builder.Pop();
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
        AddPuffs(builder, seed + static_cast<uint32_t>(i) * 7919u + 1u);
        builder.Pop();
    }
    return builder.Build("CloudField", true);
}
