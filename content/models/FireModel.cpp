#include "content/models/FireModel.h"

#include <cmath>

#include "content/models/Palette.h"
#include "engine/render/MeshBuilder.h"

Mesh BuildFire() {
    MeshBuilder builder;
    builder.Push().Translate({0.0f, 0.04f, 0.0f});
    builder.Disc(3.2f, 9, Palette::kCharcoal);
    builder.Pop();
    // Inner cones go first, so a renderer that keeps depth for blended meshes still shows them through
    // the outer ones.
    builder.Cone({0.0f, 0.0f, 0.0f}, {0.1f, 3.2f, 0.0f}, 1.0f, 6, Palette::kFlameCore, false);
    builder.Cone({0.0f, 0.0f, 0.0f}, {-0.2f, 4.8f, 0.2f}, 1.7f, 7, Palette::kFlameMiddle, false);
    // Side tongues, leaning out.
    for (int i = 0; i < 5; ++i) {
        const float angle = 1.2566371f * static_cast<float>(i) + 0.4f;
        const glm::vec3 foot{std::cos(angle) * 1.7f, 0.0f, std::sin(angle) * 1.7f};
        const float height = 2.2f + 0.5f * static_cast<float>(i % 3);
        builder.Cone(foot, foot * 1.35f + glm::vec3(0.0f, height, 0.0f), 0.8f, 5, Palette::kFlameMiddle,
                     false);
    }
    builder.Cone({0.0f, 0.0f, 0.0f}, {0.15f, 5.4f, -0.1f}, 2.4f, 7, Palette::kFlameOuter, false);
    return builder.Build("Fire", true);
}
