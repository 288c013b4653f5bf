/*
 * Builds the missile along Z as a chain of round sections, then adds fins and canards by turning
 * the builder about that axis.
 */
#include "content/models/MissileModel.h"

#include "content/models/AircraftShapes.h"
#include "content/models/Palette.h"

Mesh BuildMissile() {
    MeshBuilder builder;
    constexpr float kRadius = 0.11f;
    // Runs from tail to front, so the start cap closes the tail. The sections ahead share its
    // radius and 8 sides and meet edge to edge, needing no caps between them.
    builder.Cylinder({0, 0, 1.35f}, {0, 0, -0.95f}, kRadius, 8, Palette::kWhite, MeshBuilder::Caps::Start);
    builder.Cylinder({0, 0, -0.95f}, {0, 0, -1.15f}, kRadius, 8, Palette::kRed, MeshBuilder::Caps::None);
    builder.Cone({0, 0, -1.15f}, {0, 0, -1.5f}, kRadius, 8, Palette::kDarkGrey, false);
    builder.Cylinder({0, 0, 1.35f}, {0, 0, 1.42f}, kRadius * 0.7f, 8, Palette::kOrange);
    for (int i = 0; i < 4; ++i) {
        // Turns of 45, 135, 225 and 315 degrees make an X. Fin and canard share the turn, so they
        // line up.
        builder.Push().Rotate(45.0f + 90.0f * static_cast<float>(i), {0, 0, 1});
        // The root is 0.05 m from the axis, inside the 0.11 m body, so no gap shows.
        AddWing(builder,
                {.root = {0.05f, 0.0f, 0.85f},
                 .rootChord = 0.5f,
                 .tipChord = 0.22f,
                 .span = 0.26f,
                 .sweep = 0.28f,
                 .thickness = 0.08f},
                Palette::kLightGrey, Palette::kLightGrey);
        AddWing(builder,
                {.root = {0.05f, 0.0f, -0.75f},
                 .rootChord = 0.2f,
                 .tipChord = 0.1f,
                 .span = 0.12f,
                 .sweep = 0.08f,
                 .thickness = 0.1f},
                Palette::kLightGrey, Palette::kLightGrey);
        builder.Pop();
    }
    return builder.Build("Missile");
}
