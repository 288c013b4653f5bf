/*
 * Builds the fighter as a single body mesh and reports how high its origin stands above the
 * ground. The caller's three colours paint the airframe, while glass, nozzle and gear keep fixed
 * palette colours. The parts are separate shapes pushed into one another, and several positions
 * are worked out from others: the stripes from the fuselage stations, the missiles from the wing,
 * and the ground clearance from the main wheels. Change such a pair together.
 */
#include "content/models/FighterJetModel.h"

#include "content/models/AircraftShapes.h"
#include "content/models/Palette.h"

namespace {
// The stripes' face numbers count round a ring of this many sides, so another value would put them
// elsewhere on the body.
constexpr int kSides = 8;
}

PlaneColors FighterJetColors() {
    return {Palette::kSteel, Palette::kGrey, Palette::kBlue};
}

ModelParts BuildFighterJet(const PlaneColors& colors) {
    MeshBuilder builder;
    const std::vector<FuselageStation> body = {
        {-7.60f, 0.10f, 0.04f, 0.04f}, {-6.00f, 0.05f, 0.42f, 0.42f}, {-4.20f, 0.10f, 0.62f, 0.68f},
        {-2.00f, 0.00f, 0.80f, 0.72f}, {2.50f, 0.00f, 0.85f, 0.70f},  {5.60f, 0.05f, 0.62f, 0.60f},
    };
    AddFuselage(builder, body, kSides, {Palette::kDarkGrey, colors.primary});
    AddCanopy(builder, {0.0f, 0.72f, -4.0f}, {0.38f, 0.42f, 1.45f}, Palette::kGlass);
    // Faces 1 and 5 of the eight are opposite flanks. The stripes use the same stations and side
    // count as the fuselage, or they would not lie on its skin.
    for (int face : {1, 5})
        AddFuselageDecal(builder, body[3], body[4], kSides, face, colors.accent, 0.6f, 0.3f);

    // Chin intake: a box under the forward fuselage with a dark mouth.
    builder.Box({0.0f, -0.78f, -1.0f}, {1.15f, 0.62f, 3.4f}, colors.primary);
    // The intake's front is at z -2.7. The mouth reaches -2.79 and the lip, slightly larger than
    // the intake, only -2.75, so the lip shows as a frame round the dark mouth.
    builder.Box({0.0f, -0.78f, -2.74f}, {1.0f, 0.5f, 0.1f}, Palette::kCharcoal);
    builder.Box({0.0f, -0.78f, -2.72f}, {1.2f, 0.66f, 0.06f}, colors.secondary);

    // Kept in a variable because the wing-tip missiles below are placed from it.
    const WingShape wing{.root = {0.5f, -0.05f, -1.5f},
                         .rootChord = 4.0f,
                         .tipChord = 1.1f,
                         .span = 4.2f,
                         .sweep = 3.2f,
                         .dihedral = -0.05f,
                         .thickness = 0.05f};
    AddWingPair(builder, wing, colors.primary, colors.primary);
    // Leading-edge extensions blend the wing into the fuselage.
    AddWingPair(builder,
                {.root = {0.45f, 0.0f, -4.0f},
                 .rootChord = 3.0f,
                 .tipChord = 0.4f,
                 .span = 0.55f,
                 .sweep = 2.4f,
                 .thickness = 0.04f},
                colors.primary, colors.primary);
    for (float side : {-1.0f, 1.0f}) {
        // The tip's leading edge, 0.08 m further out: x 0.5 + 4.2 + 0.08 = 4.78, y -0.05 - 0.05 =
        // -0.10, z -1.5 + 3.2 = 1.7. Dihedral is the tip's rise in metres, not an angle.
        const glm::vec3 rail{side * (wing.root.x + wing.span + 0.08f), wing.root.y + wing.dihedral,
                             wing.root.z + wing.sweep};
        builder.Cylinder(rail + glm::vec3(0, 0, -0.8f), rail + glm::vec3(0, 0, 1.6f), 0.09f, 6,
                         Palette::kWhite);
        builder.Cone(rail + glm::vec3(0, 0, -0.8f), rail + glm::vec3(0, 0, -1.3f), 0.09f, 6, colors.accent);
    }
    AddWingPair(builder,
                {.root = {0.5f, 0.0f, 3.3f},
                 .rootChord = 2.2f,
                 .tipChord = 0.8f,
                 .span = 2.2f,
                 .sweep = 1.6f,
                 .dihedral = -0.1f,
                 .thickness = 0.05f},
                colors.secondary, colors.secondary);
    // The foot at y 0.50 is sunk below the fuselage's top, so no gap shows where the body tapers
    // towards the tail.
    AddFin(builder,
           {.root = {0.0f, 0.50f, 1.6f},
            .rootChord = 3.4f,
            .tipChord = 1.1f,
            .span = 2.8f,
            .sweep = 2.6f,
            .thickness = 0.06f,
            .tipShare = 0.15f},
           0.0f, colors.secondary, colors.accent);

    // Nozzle.
    builder.Frustum({0, 0.05f, 5.6f}, {0, 0.05f, 7.0f}, 0.6f, 0.48f, 10, Palette::kDarkGrey,
                    MeshBuilder::Caps::End);
    builder.Cylinder({0, 0.05f, 7.0f}, {0, 0.05f, 7.04f}, 0.4f, 10, Palette::kCharcoal);

    // Gear.
    builder.Cylinder({0, -0.6f, -4.8f}, {0, -1.52f, -4.8f}, 0.06f, 4, Palette::kLightGrey);
    AddWheel(builder, {0, -1.55f, -4.8f}, 0.28f, 0.16f, Palette::kCharcoal);
    for (float side : {-1.0f, 1.0f}) {
        builder.Cylinder({side * 0.8f, -0.5f, 0.9f}, {side * 1.1f, -1.52f, 0.9f}, 0.08f, 4,
                         Palette::kLightGrey);
        AddWheel(builder, {side * 1.1f, -1.55f, 0.9f}, 0.34f, 0.22f, Palette::kCharcoal);
    }

    ModelParts parts;
    parts.body = builder.Build("Fighter");
    // The lowest point of the main wheels: centre 1.55 below the origin plus radius 0.34. Update
    // it when the gear changes, or the plane will float or sink when parked.
    parts.groundClearance = 1.89f;
    return parts;
}
