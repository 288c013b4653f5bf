/*
 * Builds the helicopter as a body mesh plus two rotor meshes kept apart so they can turn. The body
 * is a glazed cabin, a boom with tail surfaces, and skids, painted in the caller's colours with
 * fixed ones for glass and metal. The rotors are made round their own origin and handed over with
 * a pivot and an axis, so the pivots must follow the mast and the boom if those move.
 */
#include "content/models/HelicopterModel.h"

#include <utility>

#include "content/models/AircraftShapes.h"
#include "content/models/Palette.h"

namespace {
constexpr int kSides = 8;
}

PlaneColors HelicopterColors() {
    return {Palette::kOrange, Palette::kWhite, Palette::kCharcoal};
}

ModelParts BuildHelicopter(const PlaneColors& colors) {
    MeshBuilder builder;
    const std::vector<FuselageStation> cabin = {
        {-3.30f, -0.10f, 0.35f, 0.35f}, {-2.60f, 0.05f, 0.95f, 0.95f}, {-1.20f, 0.20f, 1.15f, 1.20f},
        {1.00f, 0.20f, 1.15f, 1.20f},   {2.30f, 0.50f, 0.60f, 0.62f},
    };
    AddFuselage(builder, cabin, kSides, {colors.primary});
    // The big glazed nose: every face but the belly of the first two segments, and the cabin doors.
    for (int face : {4, 5, 6, 7, 0, 1, 2}) {
        AddFuselageDecal(builder, cabin[0], cabin[1], kSides, face, Palette::kGlass, 0.08f, 0.2f);
        // The two lower flanks are glazed on the nose segment only and keep the cabin's paint
        // behind it.
        if (face != 4 && face != 2) {
            AddFuselageDecal(builder, cabin[1], cabin[2], kSides, face, Palette::kGlass, 0.1f, 0.15f);
        }
    }
    // The two sides in turn: faces 1 and 5 take the door glass, faces 2 and 4 below them the
    // coloured band.
    for (auto [flank, lowerFlank] : {std::pair{1, 2}, std::pair{5, 4}}) {
        AddFuselageDecal(builder, cabin[2], cabin[3], kSides, flank, Palette::kGlass, 0.3f, 0.45f);
        AddFuselageDecal(builder, cabin[2], cabin[3], kSides, lowerFlank, colors.secondary, 0.2f, 0.0f);
    }
    builder.Box({0.0f, 1.55f, 0.3f}, {1.2f, 0.55f, 2.6f}, colors.secondary);  // engine cowling
    builder.Wedge({0.0f, 1.55f, -1.35f}, {1.2f, 0.55f, 0.7f}, colors.secondary);
    builder.Cylinder({0.0f, 1.7f, -0.2f}, {0.0f, 2.05f, -0.2f}, 0.18f, 6, Palette::kDarkGrey);  // mast

    // Starts at z 2.0, inside the cabin that ends at 2.3, so the joint is hidden.
    builder.Frustum({0.0f, 0.65f, 2.0f}, {0.0f, 0.95f, 8.4f}, 0.38f, 0.16f, 6, colors.primary);
    AddFin(builder,
           {.root = {0.0f, 0.85f, 7.35f},
            .rootChord = 1.15f,
            .tipChord = 0.6f,
            .span = 1.5f,
            .sweep = 0.9f,
            .thickness = 0.10f},
           0.0f, colors.accent, colors.accent);
    // Turned by 180 degrees, this fin points down from the same height as the upper one.
    AddFin(builder,
           {.root = {0.0f, 0.85f, 7.5f},
            .rootChord = 0.8f,
            .tipChord = 0.5f,
            .span = 0.7f,
            .sweep = 0.5f,
            .thickness = 0.10f},
           180.0f, colors.accent, colors.accent);
    // The root is at x 0, so the two halves meet inside the boom.
    AddWingPair(builder,
                {.root = {0.0f, 0.75f, 6.1f},
                 .rootChord = 0.75f,
                 .tipChord = 0.55f,
                 .span = 1.1f,
                 .sweep = 0.2f,
                 .thickness = 0.10f},
                colors.primary, colors.accent);

    // Skids on two cross tubes.
    for (float side : {-1.0f, 1.0f}) {
        builder.Cylinder({side * 1.15f, -1.55f, -2.3f}, {side * 1.15f, -1.55f, 2.0f}, 0.07f, 6,
                         colors.accent);
        builder.Cylinder({side * 1.15f, -1.55f, -2.3f}, {side * 1.15f, -1.35f, -2.75f}, 0.07f, 6,
                         colors.accent);
        for (float z : {-1.3f, 1.0f}) {
            builder.Cylinder({side * 0.6f, -0.7f, z}, {side * 1.15f, -1.55f, z}, 0.06f, 4,
                             Palette::kDarkGrey);
        }
    }

    ModelParts parts;
    parts.body = builder.Build("Helicopter");
    // The pivot is the top of the mast. With a radius of 5.5 the blades reach back to z 5.3, well
    // ahead of the tail fin at 7.35.
    parts.spinning.push_back({"mainRotor",
                              BuildRotor(4, 5.5f, 0.38f, Palette::kCharcoal, Palette::kDarkGrey),
                              {0.0f, 2.05f, -0.2f},
                              {0, 1, 0},
                              6.0f});
    MeshBuilder tail;
    // Turned before the merge, since the builder's transform acts on what is added after it. Minus
    // 90 degrees about Z takes +Y to +X, the axis given below.
    tail.Rotate(-90.0f, {0, 0, 1});  // the rotor turns about Y; the tail rotor about X
    tail.Merge(BuildRotor(2, 0.95f, 0.18f, Palette::kCharcoal, Palette::kDarkGrey));
    parts.spinning.push_back({"tailRotor", tail.Build("tailRotor"), {0.3f, 1.25f, 8.2f}, {1, 0, 0}, 25.0f});
    // The underside of the skids: tube centre 1.55 below the origin plus radius 0.07.
    parts.groundClearance = 1.62f;
    return parts;
}
