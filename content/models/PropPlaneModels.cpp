/*
 * Assembles two propeller planes out of shared aircraft shapes. Each build function lays a
 * fuselage through a list of stations, adds decals, wings, fins and landing gear to one
 * MeshBuilder, and bakes that into the body mesh. The propeller is built as a mesh of its own and
 * stored with its mounting point, so it can turn while the body stays still. Positions are typed
 * in by hand and depend on each other: moving a station, a wheel or a wing root usually means
 * moving its neighbours and the ground clearance too.
 */
#include "content/models/PropPlaneModels.h"

#include <utility>

#include "content/models/AircraftShapes.h"
#include "content/models/Palette.h"

namespace {

// The decal face numbers below hold only for eight sides. Face 7 is the top, so 6 and 0 are its
// neighbours, 5 and 1 the flanks (two steps either way, wrapping past 7), and 4 and 2 the lower
// flanks.
constexpr int kSides = 8;

// Four sides are enough for struts of 5 or 6 cm radius, where more would add triangles that hardly
// show.
void AddStrut(MeshBuilder& builder, const glm::vec3& from, const glm::vec3& to, float radius,
              const glm::vec4& color) {
    builder.Cylinder(from, to, radius, 4, color);
}

}  // namespace

PlaneColors RacerColors() {
    return {Palette::kRed, Palette::kWhite, Palette::kYellow};
}

PlaneColors TrainerColors() {
    return {Palette::kWhite, Palette::kBlue, Palette::kRed};
}

ModelParts BuildRacerPlane(const PlaneColors& colors) {
    MeshBuilder builder;
    // Each station starts with its z and the height of its centre, running from nose to tail. Six
    // stations make five sections, hence the five colours passed to AddFuselage.
    const std::vector<FuselageStation> body = {
        {-3.10f, 0.00f, 0.40f, 0.40f}, {-2.40f, 0.00f, 0.50f, 0.50f}, {-1.20f, 0.05f, 0.52f, 0.55f},
        {0.30f, 0.05f, 0.48f, 0.55f},  {1.80f, 0.15f, 0.28f, 0.36f},  {3.60f, 0.35f, 0.08f, 0.12f},
    };
    AddFuselage(builder, body, kSides,
                {colors.secondary, colors.primary, colors.primary, colors.primary, colors.primary});
    // Racing stripes down both flanks, and a dark anti-glare panel ahead of the canopy.
    for (int face : {1, 5}) {
        // Starts at station 1 because the cowling, section 0, already has the stripe's colour; s
        // runs from 1 to 4, so the last stripe ends at the tail station.
        for (size_t s = 1; s + 1 < body.size(); ++s) {
            AddFuselageDecal(builder, body[s], body[s + 1], kSides, face, colors.secondary, 0.3f);
        }
    }
    AddFuselageDecal(builder, body[1], body[2], kSides, 7, Palette::kCharcoal, 0.2f, 0.1f);
    AddCanopy(builder, {0.0f, 0.55f, -0.35f}, {0.36f, 0.36f, 0.95f}, Palette::kGlass);

    // The span is for one side: a root at 0.30 plus 3.50 puts each tip 3.80 m out, 7.6 m across.
    // The root lies inside the body, so no gap opens where the two meet.
    AddWingPair(builder,
                {.root = {0.30f, -0.32f, -1.45f},
                 .rootChord = 1.75f,
                 .tipChord = 0.95f,
                 .span = 3.50f,
                 .sweep = 0.30f,
                 .dihedral = 0.18f,
                 .thickness = 0.14f,
                 .tipShare = 0.16f},
                colors.primary, colors.accent);
    AddWingPair(builder,
                {.root = {0.05f, 0.30f, 2.65f},
                 .rootChord = 0.90f,
                 .tipChord = 0.50f,
                 .span = 1.30f,
                 .sweep = 0.25f,
                 .thickness = 0.10f,
                 .tipShare = 0.2f},
                colors.secondary, colors.accent);
    AddFin(builder,
           {.root = {0.0f, 0.40f, 2.55f},
            .rootChord = 1.10f,
            .tipChord = 0.55f,
            .span = 1.15f,
            .sweep = 0.50f,
            .thickness = 0.10f,
            .tipShare = 0.2f},
           0.0f, colors.secondary, colors.accent);
    // A keel under the tail carries the tail wheel, so the racer sits level with the others.
    AddFin(builder,
           {.root = {0.0f, 0.25f, 2.55f},
            .rootChord = 0.70f,
            .tipChord = 0.30f,
            .span = 1.05f,
            .sweep = 0.42f,
            .thickness = 0.10f},
           180.0f, colors.primary, colors.primary);
    // The keel's tip is at 0.25 - 1.05 = -0.80, level with the top of this wheel at -0.93 + 0.12 =
    // -0.81, so the two must move together.
    AddWheel(builder, {0.0f, -0.93f, 3.07f}, 0.12f, 0.08f, Palette::kCharcoal);

    for (float side : {-1.0f, 1.0f}) {
        AddStrut(builder, {side * 0.35f, -0.30f, -1.25f}, {side * 0.95f, -0.78f, -1.30f}, 0.06f,
                 colors.primary);
        AddWheel(builder, {side * 0.95f, -0.80f, -1.30f}, 0.26f, 0.14f, Palette::kCharcoal);
        // The canopy shape is reused here, centred 0.06 m above the wheel's centre.
        AddCanopy(builder, {side * 0.95f, -0.74f, -1.30f}, {0.14f, 0.24f, 0.44f}, colors.accent);  // spat
    }

    ModelParts parts;
    parts.body = builder.Build("Racer");
    // The mounting point repeats the z of the first station; if the nose moves, this must follow.
    parts.spinning.push_back(
        {"propeller", BuildPropeller(3, 0.85f, 0.28f, Palette::kCharcoal, colors.accent), {0, 0, -3.10f}});
    // Depth of the lowest point under the origin: the main wheels reach -0.80 - 0.26 = -1.06, and
    // the tail wheel -1.05.
    parts.groundClearance = 1.06f;
    return parts;
}

ModelParts BuildTrainerPlane(const PlaneColors& colors) {
    MeshBuilder builder;
    const std::vector<FuselageStation> body = {
        {-3.60f, -0.05f, 0.44f, 0.42f}, {-2.60f, 0.00f, 0.55f, 0.55f}, {-1.60f, 0.15f, 0.58f, 0.72f},
        {0.20f, 0.15f, 0.58f, 0.72f},   {1.40f, 0.30f, 0.36f, 0.46f},  {3.90f, 0.50f, 0.10f, 0.15f},
    };
    AddFuselage(builder, body, kSides,
                {colors.secondary, colors.primary, colors.primary, colors.primary, colors.primary});
    // Windscreen over the sloping nose, cabin windows on both flanks, a cheat line down the tail.
    for (int face : {6, 7, 0}) {
        AddFuselageDecal(builder, body[1], body[2], kSides, face, Palette::kGlass, 0.12f, 0.2f);
    }
    for (auto [flank, lowerFlank] : {std::pair{1, 2}, std::pair{5, 4}}) {
        // Windows fill the cabin section, and the stripe takes over on the two sections behind it,
        // so glass and stripe don't overlap on this face. Under the windows the stripe drops to
        // the lower flank.
        AddFuselageDecal(builder, body[2], body[3], kSides, flank, Palette::kGlass, 0.22f, 0.1f);
        AddFuselageDecal(builder, body[3], body[4], kSides, flank, colors.secondary, 0.35f);
        AddFuselageDecal(builder, body[4], body[5], kSides, flank, colors.secondary, 0.35f);
        AddFuselageDecal(builder, body[2], body[3], kSides, lowerFlank, colors.secondary, 0.3f);
    }

    // The root is at x = 0, so the two halves meet over the cabin, whose roof is at about 0.15 +
    // 0.72 = 0.87.
    AddWingPair(builder,
                {.root = {0.0f, 0.93f, -1.70f},
                 .rootChord = 1.55f,
                 .tipChord = 1.10f,
                 .span = 5.0f,
                 .sweep = 0.10f,
                 .dihedral = 0.14f,
                 .thickness = 0.13f,
                 .tipShare = 0.08f},
                colors.primary, colors.accent);
    AddWingPair(builder,
                {.root = {0.0f, 0.45f, 3.05f},
                 .rootChord = 1.0f,
                 .tipChord = 0.6f,
                 .span = 1.7f,
                 .sweep = 0.3f,
                 .thickness = 0.10f,
                 .tipShare = 0.15f},
                colors.primary, colors.secondary);
    AddFin(builder,
           {.root = {0.0f, 0.55f, 2.70f},
            .rootChord = 1.40f,
            .tipChord = 0.70f,
            .span = 1.40f,
            .sweep = 0.90f,
            .thickness = 0.10f,
            .tipShare = 0.25f},
           0.0f, colors.primary, colors.secondary);

    for (float side : {-1.0f, 1.0f}) {
        AddStrut(builder, {side * 0.50f, -0.25f, -1.05f}, {side * 2.60f, 0.88f, -1.05f}, 0.05f,
                 colors.primary);
        AddStrut(builder, {side * 0.45f, -0.45f, -0.65f}, {side * 1.05f, -1.12f, -0.65f}, 0.05f,
                 Palette::kLightGrey);
        AddWheel(builder, {side * 1.05f, -1.15f, -0.65f}, 0.30f, 0.16f, Palette::kCharcoal);
        AddCanopy(builder, {side * 1.05f, -1.08f, -0.65f}, {0.13f, 0.26f, 0.46f}, colors.accent);
    }
    AddStrut(builder, {0.0f, -0.35f, -2.95f}, {0.0f, -1.18f, -2.95f}, 0.05f, Palette::kLightGrey);
    AddWheel(builder, {0.0f, -1.20f, -2.95f}, 0.25f, 0.12f, Palette::kCharcoal);

    ModelParts parts;
    parts.body = builder.Build("Trainer");
    parts.spinning.push_back({"propeller",
                              BuildPropeller(2, 0.90f, 0.25f, Palette::kCharcoal, colors.secondary),
                              {0, -0.05f, -3.60f}});
    // Main wheels and nose wheel both reach 1.45 m down (1.15 + 0.30 and 1.20 + 0.25), which keeps
    // the plane level; changing one wheel alone would tilt it.
    parts.groundClearance = 1.45f;
    return parts;
}
