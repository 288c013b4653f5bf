/*
 * Builds the whole jet as one mesh from fixed numbers and fixed palette colours: a fuselage drawn
 * through a list of stations, then boxes, wings, fins and the nozzle set into or against it. The
 * parts overlap instead of being joined, so moving a station can uncover the root of a wing or
 * fin.
 */
#include "content/models/EnemyJetModel.h"

#include "content/models/AircraftShapes.h"
#include "content/models/Palette.h"

namespace {
constexpr int kSides = 8;
}

Mesh BuildEnemyJet() {
    MeshBuilder builder;
    const std::vector<FuselageStation> body = {
        {-7.40f, 0.00f, 0.05f, 0.05f}, {-5.60f, 0.00f, 0.45f, 0.45f}, {-3.60f, 0.10f, 0.65f, 0.72f},
        {-1.00f, 0.00f, 0.80f, 0.75f}, {3.50f, 0.00f, 0.80f, 0.70f},  {6.00f, 0.00f, 0.60f, 0.58f},
    };
    AddFuselage(builder, body, kSides, {Palette::kCharcoal, Palette::kDarkRed});
    AddCanopy(builder, {0.0f, 0.72f, -3.5f}, {0.36f, 0.38f, 1.3f}, Palette::kGlass);
    // Side intakes with dark mouths.
    for (float side : {-1.0f, 1.0f}) {
        builder.Box({side * 0.85f, -0.05f, -0.6f}, {0.55f, 0.8f, 3.2f}, Palette::kDarkRed);
        // The intake box ends at z -2.2; this thin plate reaches -2.25, so it stands clear of that
        // face instead of fighting it for depth.
        builder.Box({side * 0.85f, -0.05f, -2.22f}, {0.45f, 0.66f, 0.06f}, Palette::kCharcoal);
    }

    // Sweep moves the tip's leading edge back to z 4.1, and the 0.6 m tip ends at 4.7, close to
    // the root's end at 5.0: that makes the delta.
    AddWingPair(builder,
                {.root = {0.5f, -0.1f, -2.5f},
                 .rootChord = 7.5f,
                 .tipChord = 0.6f,
                 .span = 4.7f,
                 .sweep = 6.6f,
                 .dihedral = -0.1f,
                 .thickness = 0.035f,
                 .tipShare = 0.12f},
                Palette::kDarkRed, Palette::kCharcoal);
    AddWingPair(builder,
                {.root = {0.5f, 0.25f, -4.6f},
                 .rootChord = 1.4f,
                 .tipChord = 0.4f,
                 .span = 1.5f,
                 .sweep = 1.1f,
                 .thickness = 0.05f},
                Palette::kCharcoal, Palette::kCharcoal);
    for (float side : {1.0f, -1.0f}) {
        // Mirroring X flips both the root's offset and the 20 degree cant, so one set of numbers
        // serves both fins.
        builder.Push().Scale({side, 1.0f, 1.0f});
        AddFin(builder,
               {.root = {0.55f, 0.45f, 2.2f},
                .rootChord = 3.0f,
                .tipChord = 1.0f,
                .span = 2.4f,
                .sweep = 2.2f,
                .thickness = 0.06f,
                .tipShare = 0.2f},
               20.0f, Palette::kDarkRed, Palette::kOrange);
        builder.Pop();
    }
    builder.Frustum({0, 0, 6.0f}, {0, 0, 7.2f}, 0.58f, 0.46f, 10, Palette::kDarkGrey, MeshBuilder::Caps::End);
    // Narrower than the nozzle's 0.46 m end, so a dark rim stays round the glow.
    builder.Cylinder({0, 0, 7.2f}, {0, 0, 7.24f}, 0.38f, 10, Palette::kOrange);  // afterburner glow
    return builder.Build("EnemyJet");
}
