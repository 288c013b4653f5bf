/*
 * Builds the faceted jet as one fixed mesh from a small set of named corner points. The points
 * describe the right half only; the loop draws it twice, the second time mirrored in x.
 * Neighbouring facets share corners, so moving one point moves all the facets that meet there and
 * the hull stays closed. Glass, exhaust slot and gear use fixed palette colours, so a paint scheme
 * does not reach them.
 */
#include "content/models/NightHawkModel.h"

#include "content/models/AircraftShapes.h"
#include "content/models/Palette.h"

namespace {

// A facet wound so that it faces along `outward` (up for the top, down for the belly).
void Facet(MeshBuilder& builder, const std::vector<glm::vec3>& points, const glm::vec3& outward,
           const glm::vec4& color) {
    // The first three points decide which way the face looks, so they must not lie on one line.
    // For nose, shoulder, cockpit the cross product has y = -12.54, against `up`, so the list is
    // reversed.
    const glm::vec3 normal = glm::cross(points[1] - points[0], points[2] - points[0]);
    if (glm::dot(normal, outward) >= 0.0f) {
        builder.Polygon(points, color);
    } else {
        builder.Polygon(std::vector<glm::vec3>(points.rbegin(), points.rend()), color);
    }
}

glm::vec3 Lifted(const glm::vec3& point, const glm::vec3& direction) {
    // The gap is 2 cm only if `direction` has unit length. With no gap the overlay would share its
    // facet's plane and flicker.
    return point + direction * 0.02f;
}

}  // namespace

PlaneColors NightHawkColors() {
    return {Palette::kStealth, Palette::kCharcoal, Palette::kRed};
}

ModelParts BuildNightHawk(const PlaneColors& colors) {
    MeshBuilder builder;
    const glm::vec3 up{0, 1, 0}, down{0, -1, 0};
    // The right half; the left is its mirror. The chine N-T-A-B-C runs round the edge of the plan.
    const glm::vec3 nose{0.0f, 0.0f, -10.0f};
    const glm::vec3 wingTip{6.6f, -0.1f, 3.2f};
    // The notch lies forward of both its neighbours, z 2.0 against 3.2 and 7.0, which cuts the
    // sawtooth into the trailing edge.
    const glm::vec3 notch{3.4f, 0.05f, 2.0f};
    const glm::vec3 tailTip{1.9f, 0.25f, 7.0f};
    const glm::vec3 tailCentre{0.0f, 0.35f, 5.4f};
    const glm::vec3 cockpit{0.0f, 1.55f, -3.4f};
    const glm::vec3 spine{0.0f, 1.15f, 3.4f};
    const glm::vec3 shoulder{1.9f, 0.85f, -2.2f};
    const glm::vec3 hip{2.0f, 0.75f, 2.4f};
    const glm::vec3 belly{0.0f, -0.55f, 0.5f};

    for (float side : {1.0f, -1.0f}) {
        builder.Push().Scale({side, 1.0f, 1.0f});
        Facet(builder, {nose, shoulder, cockpit}, up, colors.primary);
        Facet(builder, {cockpit, shoulder, hip, spine}, up, colors.primary);
        Facet(builder, {nose, wingTip, shoulder}, up, colors.primary);
        Facet(builder, {shoulder, wingTip, hip}, up, colors.primary);
        Facet(builder, {wingTip, notch, hip}, up, colors.primary);
        Facet(builder, {hip, notch, tailTip}, up, colors.primary);
        Facet(builder, {hip, tailTip, spine}, up, colors.primary);
        Facet(builder, {spine, tailTip, tailCentre}, up, colors.secondary);
        Facet(builder, {nose, wingTip, belly}, down, colors.primary);
        Facet(builder, {wingTip, notch, belly}, down, colors.primary);
        Facet(builder, {notch, tailTip, belly}, down, colors.primary);
        Facet(builder, {tailTip, tailCentre, belly}, down, colors.primary);

        // Faceted cockpit glass on the nose facet, lifted off it.
        const glm::vec3 facetNormal = glm::normalize(glm::cross(shoulder - nose, cockpit - nose));
        // With this corner order the cross product points down into the hull, so it is flipped;
        // unflipped, it would sink the glass below the facet.
        const glm::vec3 out = facetNormal.y > 0.0f ? facetNormal : -facetNormal;
        Facet(builder,
              {Lifted(glm::mix(nose, cockpit, 0.62f), out), Lifted(glm::mix(shoulder, cockpit, 0.25f), out),
               Lifted(glm::mix(cockpit, shoulder, 0.06f), out)},
              out, Palette::kGlass);
        // Exhaust slot along the deck behind the spine.
        const glm::vec3 deck = glm::normalize(glm::cross(tailTip - hip, spine - hip));
        const glm::vec3 deckOut = deck.y > 0.0f ? deck : -deck;
        // The corners sit on the edges hip-tailTip and spine-tailTip, which keeps the slot
        // parallel to that facet. They are listed round the outline, since another order could
        // cross its sides.
        Facet(
            builder,
            {Lifted(glm::mix(hip, tailTip, 0.55f), deckOut), Lifted(glm::mix(spine, tailTip, 0.5f), deckOut),
             Lifted(glm::mix(spine, tailTip, 0.75f), deckOut), Lifted(glm::mix(hip, tailTip, 0.8f), deckOut)},
            deckOut, Palette::kCharcoal);
        // The V tail, canted well outwards.
        AddFin(builder,
               {.root = {0.9f, 0.95f, 3.3f},
                .rootChord = 2.8f,
                .tipChord = 1.4f,
                .span = 2.7f,
                .sweep = 1.9f,
                .thickness = 0.05f},
               42.0f, colors.secondary, colors.secondary);
        // A navigation light on the wing tip.
        builder.Box(wingTip + glm::vec3(-0.15f, 0.02f, -0.25f), glm::vec3(0.12f, 0.08f, 0.2f), colors.accent);

        builder.Cylinder({2.0f, -0.3f, 1.2f}, {2.0f, -1.6f, 1.2f}, 0.08f, 4, Palette::kDarkGrey);
        AddWheel(builder, {2.0f, -1.62f, 1.2f}, 0.36f, 0.24f, Palette::kCharcoal);
        builder.Pop();
    }
    // The nose gear is on the centre line, so it stays outside the loop, which would build it
    // twice in one place.
    builder.Cylinder({0.0f, -0.2f, -5.5f}, {0.0f, -1.6f, -5.5f}, 0.07f, 4, Palette::kDarkGrey);
    AddWheel(builder, {0.0f, -1.65f, -5.5f}, 0.3f, 0.18f, Palette::kCharcoal);

    ModelParts parts;
    parts.body = builder.Build("NightHawk");
    // Main wheel centre 1.62 below the origin plus its radius 0.36 gives 1.98; change it together
    // with the gear.
    parts.groundClearance = 1.98f;
    return parts;
}
