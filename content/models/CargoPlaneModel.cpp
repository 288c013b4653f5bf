/*
 * Builds the freighter as one fixed body mesh, collected in a single builder, and four separate
 * propeller meshes, each stored with the point it sits at so that it can turn apart from the body.
 * The list of stations is the backbone: the hull, its glazing and the belly stripe are read from
 * it. Wings, gear and engines have coordinates of their own, so a change to the hull's shape does
 * not carry them along.
 */
#include "content/models/CargoPlaneModel.h"

#include <cmath>
#include <string>
#include <utility>

#include "content/models/AircraftShapes.h"
#include "content/models/Palette.h"

namespace {
constexpr int kSides = 8;
constexpr float kEngineY = 2.05f;
constexpr float kEngineFrontZ = -6.8f;
}  // namespace

PlaneColors CargoPlaneColors() {
    return {Palette::kLightGrey, Palette::kNavy, Palette::kOrange};
}

ModelParts BuildCargoPlane(const PlaneColors& colors) {
    MeshBuilder builder;
    const std::vector<FuselageStation> body = {
        {-15.0f, 0.50f, 0.30f, 0.30f}, {-14.0f, 0.30f, 1.40f, 1.40f}, {-12.0f, 0.30f, 2.10f, 2.10f},
        {-9.0f, 0.00f, 2.30f, 2.20f},  {6.0f, 0.00f, 2.30f, 2.20f},   {10.0f, 1.20f, 1.50f, 1.20f},
        {14.5f, 2.20f, 0.40f, 0.40f},
    };
    AddFuselage(builder, body, kSides, {colors.primary});
    for (int face : {6, 7, 0}) {
        AddFuselageDecal(builder, body[1], body[2], kSides, face, Palette::kGlass, 0.1f, 0.3f);
    }
    // Each pair is a flank face and the lower face next to it, right side first. The stripe starts
    // at station 2, where the nose glazing ends, and runs to the last station.
    for (auto [flank, lowerFlank] : {std::pair{1, 2}, std::pair{5, 4}}) {
        AddFuselageDecal(builder, body[1], body[2], kSides, flank, Palette::kGlass, 0.45f, 0.4f);
        for (size_t s = 2; s + 1 < body.size(); ++s) {
            AddFuselageDecal(builder, body[s], body[s + 1], kSides, lowerFlank, colors.secondary, 0.4f);
        }
        // Gear fairing along the lower flank.
        const float side = flank == 1 ? 1.0f : -1.0f;
        builder.Box({side * 2.0f, -1.55f, -1.0f}, {1.1f, 1.3f, 7.0f}, colors.primary);
        builder.Wedge({side * 2.0f, -1.55f, -5.3f}, {1.1f, 1.3f, 1.6f}, colors.primary);
        for (float z : {-3.0f, 0.4f})
            AddWheel(builder, {side * 2.0f, -2.55f, z}, 0.72f, 0.5f, Palette::kCharcoal);
    }
    builder.Cylinder({0.0f, -1.4f, -11.5f}, {0.0f, -2.6f, -11.5f}, 0.14f, 6, Palette::kLightGrey);
    AddWheel(builder, {0.0f, -2.6f, -11.5f}, 0.62f, 0.4f, Palette::kCharcoal);

    AddWingPair(builder,
                {.root = {0.0f, 2.25f, -4.2f},
                 .rootChord = 4.8f,
                 .tipChord = 2.6f,
                 .span = 19.5f,
                 .sweep = 0.8f,
                 .dihedral = 0.5f,
                 .thickness = 0.14f,
                 .tipShare = 0.05f},
                colors.primary, colors.secondary);
    // The root sits inside the hull, whose top at z = 9.3 is about 2.37, so no gap shows under the
    // fin.
    AddFin(builder,
           {.root = {0.0f, 1.9f, 9.3f},
            .rootChord = 5.6f,
            .tipChord = 2.8f,
            .span = 6.6f,
            .sweep = 3.1f,
            .thickness = 0.10f,
            .tipShare = 0.1f},
           0.0f, colors.secondary, colors.accent);
    AddWingPair(builder,
                {.root = {0.0f, 2.3f, 10.6f},
                 .rootChord = 3.8f,
                 .tipChord = 1.8f,
                 .span = 7.0f,
                 .sweep = 1.4f,
                 .thickness = 0.10f},
                colors.primary, colors.primary);

    ModelParts parts;
    const float engineX[] = {-10.2f, -5.4f, 5.4f, 10.2f};
    for (int i = 0; i < 4; ++i) {
        const float x = engineX[i];
        // 19.5 and 0.5 repeat the wing's span and dihedral and must change with them. At x = 5.4
        // the axis lies at 2.05 + 0.14 = 2.19.
        const float y = kEngineY + std::abs(x) / 19.5f * 0.5f;  // engines follow the wing's dihedral
        builder.Frustum({x, y, kEngineFrontZ + 0.2f}, {x, y, -1.0f}, 0.72f, 0.5f, 8, colors.primary);
        builder.Box({x, y - 0.55f, -3.0f}, {0.7f, 0.5f, 3.0f}, colors.primary);  // oil cooler scoop
        parts.spinning.push_back({"propeller" + std::to_string(i + 1),
                                  BuildPropeller(4, 2.05f, 0.5f, Palette::kCharcoal, colors.accent),
                                  {x, y, kEngineFrontZ + 0.2f}});
    }
    parts.body = builder.Build("Cargo");
    // Set by the main wheels, the lowest point: 2.55 + 0.72 = 3.27 below the origin. The nose
    // wheel reaches 3.22.
    parts.groundClearance = 3.27f;
    return parts;
}
