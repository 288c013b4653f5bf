/*
 * Builds the static props of the hangar menu, each from a few primitives in its own builder and
 * with colours fixed here. Heights are chosen so that painted layers lie slightly above what they
 * cover, and parts that hang or stand on each other meet at shared heights.
 */
#include "content/models/PlaneStandModel.h"

#include <cmath>

#include "content/models/Palette.h"
#include "engine/render/MeshBuilder.h"

Mesh BuildPlaneStand() {
    MeshBuilder builder;
    constexpr float kRadius = 7.0f;
    constexpr int kSides = 40;
    builder.Cylinder({0.0f, 0.0f, 0.0f}, {0.0f, kPlaneStandTop, 0.0f}, kRadius, kSides, Palette::kDarkGrey);
    // The disc lies 0.01 above the cylinder's top and the rings 0.02 above it, so no two layers
    // share a plane and flicker.
    builder.Push().Translate({0.0f, kPlaneStandTop + 0.01f, 0.0f});
    builder.Disc(kRadius - 0.05f, kSides, Palette::kCharcoal);
    builder.Pop();
    builder.Push().Translate({0.0f, kPlaneStandTop + 0.02f, 0.0f});
    builder.Ring(kRadius - 0.9f, kRadius - 0.45f, kSides, Palette::kYellow);
    builder.Ring(1.2f, 1.6f, 24, Palette::kYellow);
    builder.Pop();
    // Chevrons around the rim, yellow on the charcoal, pointing the way the stand turns.
    constexpr int kChevrons = 16;
    for (int i = 0; i < kChevrons; ++i) {
        const float a = 2.0f * 3.14159265f * static_cast<float>(i) / kChevrons;
        const glm::vec3 out{std::cos(a), 0.0f, std::sin(a)};
        const glm::vec3 along{-std::sin(a), 0.0f, std::cos(a)};
        const glm::vec3 c = out * (kRadius - 0.2f) + glm::vec3(0.0f, kPlaneStandTop * 0.5f, 0.0f);
        builder.Box(c + out * 0.06f, {0.1f, kPlaneStandTop * 0.6f, 0.1f}, Palette::kYellow);
        builder.Triangle(c + out * 0.11f + along * 0.5f + glm::vec3(0, 0.1f, 0),
                         c + out * 0.11f - along * 0.3f + glm::vec3(0, 0.1f, 0),
                         c + out * 0.11f + along * 0.1f - glm::vec3(0, 0.1f, 0), Palette::kYellow);
    }
    return builder.Build("PlaneStand");
}

Mesh BuildHangarApron() {
    MeshBuilder builder;
    // A box takes its centre and full size: 0.2 thick and centred at -0.1, the grass has its
    // surface at y = 0.
    builder.Box({0.0f, -0.1f, 0.0f}, {1600.0f, 0.2f, 1600.0f}, Palette::kGrass);
    builder.Box({0.0f, -0.02f, -90.0f}, {90.0f, 0.04f, 150.0f}, Palette::kConcrete);
    // The yellow taxi line that leads out of the door.
    builder.Box({0.0f, 0.01f, -90.0f}, {0.5f, 0.02f, 150.0f}, Palette::kYellow);
    return builder.Build("HangarApron");
}

Mesh BuildHangarLamp() {
    MeshBuilder builder;
    // The cable hangs from y = 0 to -2, where the shade's narrow end begins.
    builder.Box({0.0f, -1.0f, 0.0f}, {0.05f, 2.0f, 0.05f}, Palette::kCharcoal);
    builder.Frustum({0.0f, -2.6f, 0.0f}, {0.0f, -2.0f, 0.0f}, 0.9f, 0.25f, 12, Palette::kDarkGrey);
    // The tube spans y -2.71 to -2.59, so its top reaches just inside the shade's lower rim at
    // -2.6. Channels above 1 keep it bright in dim light.
    builder.Box({0.0f, -2.65f, 0.0f}, {1.2f, 0.12f, 0.3f}, glm::vec4(2.0f, 1.9f, 1.6f, 1.0f));
    return builder.Build("HangarLamp");
}
