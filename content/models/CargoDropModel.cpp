#include "content/models/CargoDropModel.h"

#include <cmath>
#include <vector>

#include "content/models/Palette.h"
#include "engine/render/MeshBuilder.h"

Mesh BuildCargoBox() {
    MeshBuilder builder;
    const glm::vec3 size{2.0f, 1.6f, 2.0f};
    builder.Box(glm::vec3(0.0f), size, Palette::kOlive);
    // Straps both ways round the box, standing just proud of it, and a stencilled panel on top.
    builder.Box(glm::vec3(0.0f), {0.2f, size.y + 0.04f, size.z + 0.04f}, Palette::kOrange);
    builder.Box(glm::vec3(0.0f), {size.x + 0.04f, size.y + 0.04f, 0.2f}, Palette::kOrange);
    builder.Box({0.0f, -size.y * 0.5f - 0.06f, 0.0f}, {size.x + 0.1f, 0.12f, size.z + 0.1f}, Palette::kBark);
    for (float x : {-0.55f, 0.55f}) {
        for (float z : {-0.55f, 0.55f}) {
            builder.Box({x, size.y * 0.5f + 0.03f, z}, {0.5f, 0.02f, 0.5f}, Palette::kWhite);
        }
    }
    return builder.Build("CargoBox");
}

Mesh BuildParachute() {
    MeshBuilder builder;
    constexpr int kGores = 12;
    // The dome's profile from the rim to the crown: (radius, height above the box centre).
    const glm::vec2 profile[] = {{4.6f, 6.8f}, {4.0f, 8.2f}, {2.7f, 9.2f}, {0.0f, 9.6f}};
    auto point = [&](int gore, int ring) {
        const float angle = 6.2831853f * static_cast<float>(gore) / kGores;
        return glm::vec3(profile[ring].x * std::cos(angle), profile[ring].y,
                         -profile[ring].x * std::sin(angle));
    };
    for (int gore = 0; gore < kGores; ++gore) {
        const glm::vec4 cloth = gore % 2 == 0 ? Palette::kCanopy : Palette::kWhite;
        const glm::vec4 underside{glm::vec3(cloth) * 0.8f, 1.0f};
        for (int ring = 0; ring + 1 < 4; ++ring) {
            const glm::vec3 a = point(gore, ring), b = point(gore + 1, ring);
            const glm::vec3 c = point(gore + 1, ring + 1), d = point(gore, ring + 1);
            builder.Quad(a, b, c, d, cloth);      // outside, seen from above
            builder.Quad(a, d, c, b, underside);  // inside, seen from below
        }
    }
    // Rigging lines from every other gore seam to the top corners of the box.
    for (int gore = 0; gore < kGores; gore += 2) {
        const glm::vec3 rim = point(gore, 0);
        const glm::vec3 corner{rim.x > 0.0f ? 0.8f : -0.8f, 0.8f, rim.z > 0.0f ? 0.8f : -0.8f};
        builder.Cylinder(corner, rim, 0.03f, 3, Palette::kLightGrey);
    }
    return builder.Build("Parachute");
}
