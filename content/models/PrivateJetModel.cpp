/*
 * Builds the twin-engined jet as one fixed mesh with no spinning parts. One table of fuselage
 * stations shapes the hull and also places the cockpit glass, cabin windows and cheat line, so the
 * decals follow when the hull changes. Winglets and tailplane are likewise placed from the wing
 * and fin they sit on.
 */
#include "content/models/PrivateJetModel.h"

#include <utility>

#include "content/models/AircraftShapes.h"
#include "content/models/Palette.h"

namespace {
// The face numbers used for the decals below hold for eight sides only; another count means
// choosing them again.
constexpr int kSides = 8;
}

PlaneColors PrivateJetColors() {
    return {Palette::kWhite, Palette::kNavy, Palette::kGold};
}

ModelParts BuildPrivateJet(const PlaneColors& colors) {
    MeshBuilder builder;
    const std::vector<FuselageStation> body = {
        {-8.60f, 0.05f, 0.06f, 0.06f}, {-7.80f, 0.00f, 0.55f, 0.50f}, {-6.60f, 0.10f, 0.85f, 0.85f},
        {-5.00f, 0.15f, 0.95f, 1.00f}, {2.50f, 0.15f, 0.95f, 1.00f},  {5.00f, 0.45f, 0.62f, 0.72f},
        {8.00f, 0.90f, 0.18f, 0.25f},
    };
    AddFuselage(builder, body, kSides, {colors.primary});
    for (int face : {6, 7, 0}) {
        AddFuselageDecal(builder, body[1], body[2], kSides, face, Palette::kGlass, 0.1f, 0.25f);
    }
    for (auto [flank, lowerFlank] : {std::pair{1, 2}, std::pair{5, 4}}) {
        // A row of cabin windows, and the cheat line under them from nose to tail.
        for (int window = 0; window < 7; ++window) {
            // Stations 3 and 4 have the same cross-section, so a copy of station 3 with only z
            // changed lies on the hull. The last window ends at z = 2.0, before the taper starts
            // at 2.5; an eighth would run past it.
            const float z = -4.2f + static_cast<float>(window) * 0.95f;
            FuselageStation from = body[3], to = body[3];
            from.z = z;
            to.z = z + 0.5f;
            AddFuselageDecal(builder, from, to, kSides, flank, Palette::kGlass, 0.45f, 0.0f);
        }
        // Starts at station 2, where the cockpit glass ends, and stops one short of the end
        // because each strip needs the next station too.
        for (size_t s = 2; s + 1 < body.size(); ++s) {
            AddFuselageDecal(builder, body[s], body[s + 1], kSides, lowerFlank, colors.secondary, 0.35f);
        }
    }

    const WingShape wing{.root = {0.35f, -0.50f, -1.80f},
                         .rootChord = 3.20f,
                         .tipChord = 1.20f,
                         .span = 7.45f,
                         .sweep = 2.30f,
                         .dihedral = 0.45f,
                         .thickness = 0.11f};
    AddWingPair(builder, wing, colors.primary, colors.primary);
    for (float side : {1.0f, -1.0f}) {
        builder.Push().Scale({side, 1.0f, 1.0f});
        // The winglet's root comes out at (7.75, -0.05, 0.5), 0.05 inside the wing tip so that no
        // gap shows.
        AddFin(
            builder,
            {.root = {wing.root.x + wing.span - 0.05f, wing.root.y + wing.dihedral, wing.root.z + wing.sweep},
             .rootChord = 1.15f,
             .tipChord = 0.55f,
             .span = 1.20f,
             .sweep = 0.80f,
             .thickness = 0.08f,
             .tipShare = 0.3f},
            15.0f, colors.primary, colors.accent);
        // Engine pods on short pylons either side of the tail.
        builder.Box({1.05f, 0.75f, 3.9f}, {1.1f, 0.16f, 1.4f}, colors.primary);
        // The pod's inner wall is at x = 1.1 and the pylon spans x 0.5 to 1.6, so the pylon's
        // outer end is buried in the pod.
        AddJetEngine(builder, {1.65f, 0.85f, 2.55f}, {1.65f, 0.85f, 5.25f}, 0.55f, colors.accent);
        builder.Pop();
    }
    const WingShape fin{.root = {0.0f, 0.90f, 4.60f},
                        .rootChord = 3.0f,
                        .tipChord = 1.6f,
                        .span = 2.6f,
                        .sweep = 2.2f,
                        .thickness = 0.10f,
                        .tipShare = 0.12f};
    AddFin(builder, fin, 0.0f, colors.secondary, colors.accent);
    // The tailplane's root comes out at y = 3.45, just under the fin's top at 3.5, and its halves
    // meet at x = 0.
    AddWingPair(builder,
                {.root = {0.0f, fin.root.y + fin.span - 0.05f, fin.root.z + fin.sweep + 0.05f},
                 .rootChord = 1.50f,
                 .tipChord = 0.80f,
                 .span = 2.90f,
                 .sweep = 0.90f,
                 .thickness = 0.09f},
                colors.secondary, colors.secondary);

    // Tricycle gear.
    builder.Cylinder({0.0f, -0.6f, -6.2f}, {0.0f, -1.72f, -6.2f}, 0.07f, 4, Palette::kLightGrey);
    AddWheel(builder, {0.0f, -1.75f, -6.2f}, 0.32f, 0.2f, Palette::kCharcoal);
    // Leg and wheel are symmetric, so changing the sign of x is enough and no mirroring is needed.
    for (float side : {-1.0f, 1.0f}) {
        builder.Cylinder({side * 1.6f, -0.6f, 0.3f}, {side * 1.6f, -1.72f, 0.3f}, 0.09f, 4,
                         Palette::kLightGrey);
        AddWheel(builder, {side * 1.6f, -1.75f, 0.3f}, 0.36f, 0.25f, Palette::kCharcoal);
    }

    ModelParts parts;
    parts.body = builder.Build("PrivateJet");
    // Main wheel centre 1.75 below the origin plus its radius 0.36 gives 2.11; keep it in step
    // with the gear.
    parts.groundClearance = 2.11f;
    return parts;
}
