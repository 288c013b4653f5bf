/*
 * Builds aircraft parts from simple solids: most Add functions append to the caller's MeshBuilder,
 * while BuildPropeller and BuildRotor make a builder of their own and return a finished mesh.
 * Wings and blades are lofted between cross-sections, which must list their points in the same
 * order so that matching corners join. Functions that move, turn or mirror a part wrap it in Push
 * and Pop, so the caller's transform is unchanged afterwards. The nose points along -Z and up is
 * +Y.
 */
#include "content/models/AircraftShapes.h"

#include <cmath>
#include <utility>

#include "content/models/Palette.h"

namespace {

// A six-sided airfoil in the plane x = const: round-ish top, flatter bottom, sharp trailing edge.
std::vector<glm::vec3> AirfoilSection(float x, float y, float leadingEdgeZ, float chord, float thickness) {
    // Thickness is a fraction of the chord: chord 2 and thickness 0.12 give t = 0.24, so the top
    // rises 0.132 and the bottom drops 0.084.
    const float t = thickness * chord;
    return {
        {x, y, leadingEdgeZ},
        {x, y + t * 0.55f, leadingEdgeZ + chord * 0.28f},
        {x, y + t * 0.30f, leadingEdgeZ + chord * 0.70f},
        {x, y, leadingEdgeZ + chord},
        {x, y - t * 0.20f, leadingEdgeZ + chord * 0.70f},
        {x, y - t * 0.35f, leadingEdgeZ + chord * 0.28f},
    };
}

// Share runs from 0 at the root to 1 at the tip, and everything is blended linearly: chords of 3
// and 1 give 2 at share 0.5. Thickness stays the same ratio, so the wing also gets thinner as its
// chord shrinks.
std::vector<glm::vec3> WingSectionAt(const WingShape& wing, float share) {
    return AirfoilSection(wing.root.x + wing.span * share, wing.root.y + wing.dihedral * share,
                          wing.root.z + wing.sweep * share,
                          wing.rootChord + (wing.tipChord - wing.rootChord) * share, wing.thickness);
}

// A propeller blade cross-section at distance `r` along +Y: a flat diamond turned by the blade pitch.
std::vector<glm::vec3> BladeSection(float r, float chord, float thickness, float pitchDegrees) {
    const float pitch = glm::radians(pitchDegrees);
    const float c = std::cos(pitch), s = std::sin(pitch);
    // Turns a point about the blade's length. At pitch 0 the chord lies along X, flat in the
    // propeller's disc.
    auto turned = [&](float x, float z) { return glm::vec3(x * c - z * s, r, x * s + z * c); };
    return {turned(-chord * 0.5f, 0.0f), turned(0.0f, -thickness * 0.5f), turned(chord * 0.5f, 0.0f),
            turned(0.0f, thickness * 0.5f)};
}

}  // namespace

void AddFuselage(MeshBuilder& builder, const std::vector<FuselageStation>& stations, int sides,
                 const std::vector<glm::vec4>& colors) {
    std::vector<std::vector<glm::vec3>> sections;
    sections.reserve(stations.size());
    for (const FuselageStation& station : stations) {
        sections.push_back(MeshBuilder::EllipseSection({0.0f, station.y, station.z}, station.halfWidth,
                                                       station.halfHeight, sides));
    }
    // Each pair of neighbouring stations is lofted by itself so that it can have its own colour.
    // Fewer than two stations draw nothing; writing s + 1 on the left keeps an empty list from
    // wrapping below zero.
    for (size_t s = 0; s + 1 < sections.size(); ++s) {
        // The last colour repeats when the list runs short: four segments with two colours use 0,
        // 1, 1, 1.
        const glm::vec4 color = colors.size() > s ? colors[s]
                                : colors.empty()  ? Palette::kWhite
                                                  : colors.back();
        // Only the outer ends of the fuselage are closed; caps at the inner joints would be hidden
        // faces. With two stations the single segment is both first and last and needs both.
        MeshBuilder::Caps caps = MeshBuilder::Caps::None;
        if (s == 0 && sections.size() == 2) {
            caps = MeshBuilder::Caps::Both;
        } else if (s == 0) {
            caps = MeshBuilder::Caps::Start;
        } else if (s + 2 == sections.size()) {
            caps = MeshBuilder::Caps::End;
        }
        builder.Loft({sections[s], sections[s + 1]}, color, caps);
    }
}

void AddFuselageDecal(MeshBuilder& builder, const FuselageStation& from, const FuselageStation& to, int sides,
                      int face, const glm::vec4& color, float insetAcross, float insetAlong) {
    // The sections are rebuilt just as AddFuselage makes them, so the decal matches the skin only
    // if it gets the same stations and the same number of sides.
    const auto a =
        MeshBuilder::EllipseSection({0.0f, from.y, from.z}, from.halfWidth, from.halfHeight, sides);
    const auto b = MeshBuilder::EllipseSection({0.0f, to.y, to.z}, to.halfWidth, to.halfHeight, sides);
    // The face lies between section points i and j, wrapping from the last point to the first.
    const size_t i = static_cast<size_t>(face) % a.size();
    const size_t j = (i + 1) % a.size();
    // Shrink along the fuselage first, then across the face between its two long edges.
    const glm::vec3 ai = glm::mix(a[i], b[i], insetAlong * 0.5f),
                    bi = glm::mix(b[i], a[i], insetAlong * 0.5f);
    const glm::vec3 aj = glm::mix(a[j], b[j], insetAlong * 0.5f),
                    bj = glm::mix(b[j], a[j], insetAlong * 0.5f);
    // Both ends move inwards by half the inset: an insetAcross of 0.5 moves each edge a quarter of
    // the way, leaving half the width.
    glm::vec3 corners[4] = {glm::mix(ai, aj, insetAcross * 0.5f), glm::mix(aj, ai, insetAcross * 0.5f),
                            glm::mix(bj, bi, insetAcross * 0.5f), glm::mix(bi, bj, insetAcross * 0.5f)};
    const glm::vec3 middle = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
    glm::vec3 normal = glm::normalize(glm::cross(corners[1] - corners[0], corners[3] - corners[0]));
    // The axis point takes the decal's own z, so the test below compares the normal only with the
    // direction out from the fuselage's centre line. If the normal points inwards, swapping two
    // opposite corners reverses the winding and makes the face look outwards.
    const glm::vec3 axis{0.0f, (from.y + to.y) * 0.5f, middle.z};
    if (glm::dot(normal, middle - axis) < 0.0f) {
        std::swap(corners[1], corners[3]);
        normal = -normal;
    }
    // Lifted off the skin so the two never fight for depth.
    for (glm::vec3& corner : corners)
        corner += normal * 0.02f;
    builder.Quad(corners[0], corners[1], corners[2], corners[3], color);
}

void AddWing(MeshBuilder& builder, const WingShape& wing, const glm::vec4& color, const glm::vec4& tipColor) {
    // With no tip share the wing is one piece and tipColor is not used; splitting it would add a
    // tip piece of no length.
    if (wing.tipShare <= 0.0f) {
        builder.Loft({WingSectionAt(wing, 0.0f), WingSectionAt(wing, 1.0f)}, color);
        return;
    }
    // A tipShare of 0.2 splits at 0.8. Both pieces use the same section there, so they meet
    // without a gap, and that joint is left uncapped.
    const float split = 1.0f - wing.tipShare;
    builder.Loft({WingSectionAt(wing, 0.0f), WingSectionAt(wing, split)}, color, MeshBuilder::Caps::Start);
    builder.Loft({WingSectionAt(wing, split), WingSectionAt(wing, 1.0f)}, tipColor, MeshBuilder::Caps::End);
}

void AddWingPair(MeshBuilder& builder, const WingShape& wing, const glm::vec4& color,
                 const glm::vec4& tipColor) {
    AddWing(builder, wing, color, tipColor);
    // Mirroring in X also mirrors the root's offset: a wing rooted at x = 1 gets its twin at x =
    // -1.
    builder.Push().Scale({-1.0f, 1.0f, 1.0f});
    AddWing(builder, wing, color, tipColor);
    builder.Pop();
}

void AddFin(MeshBuilder& builder, const WingShape& wing, float cantDegrees, const glm::vec4& color,
            const glm::vec4& tipColor) {
    WingShape local = wing;
    // The root moves into the translation so that the fin turns about its own root; leaving it in
    // the shape as well would count the offset twice.
    local.root = glm::vec3(0.0f);
    // The wing's span runs along +X, and a quarter turn about Z stands it up along +Y. A cant of
    // 20 turns it only 70 degrees, leaning the fin towards +X.
    builder.Push().Translate(wing.root).Rotate(90.0f - cantDegrees, {0, 0, 1});
    AddWing(builder, local, color, tipColor);
    builder.Pop();
}

void AddCanopy(MeshBuilder& builder, const glm::vec3& center, const glm::vec3& halfSize,
               const glm::vec4& color) {
    // A unit sphere scaled by the half sizes becomes an ellipsoid that reaches exactly halfSize
    // from the centre on each axis.
    builder.Push().Translate(center).Scale(halfSize);
    builder.Sphere(glm::vec3(0.0f), 1.0f, 1, color);
    builder.Pop();
}

void AddWheel(MeshBuilder& builder, const glm::vec3& center, float radius, float width,
              const glm::vec4& color) {
    const glm::vec3 half{width * 0.5f, 0.0f, 0.0f};
    builder.Cylinder(center - half, center + half, radius, 8, color);
    // The hub sticks out 0.02 beyond the tyre on both sides, or its end faces would lie in the
    // same plane as the tyre's.
    const glm::vec3 hub{width * 0.5f + 0.02f, 0.0f, 0.0f};
    builder.Cylinder(center - hub, center + hub, radius * 0.45f, 6, Palette::kLightGrey);
}

void AddJetEngine(MeshBuilder& builder, const glm::vec3& front, const glm::vec3& back, float radius,
                  const glm::vec4& color) {
    // Front and back must differ, since a zero vector has no direction to normalize.
    const glm::vec3 along = glm::normalize(back - front);
    builder.Frustum(front, back, radius, radius * 0.82f, 10, color);
    // The intake face sits just proud of the cowling so it never fights it for depth.
    builder.Cylinder(front - along * 0.03f, front, radius * 0.8f, 10, Palette::kCharcoal);
    // The nozzle starts narrower than the cowling's rear, 0.72 against 0.82 of the radius, which
    // leaves a step. For radius 0.6 it runs 0.3 past the back and narrows to 0.3.
    builder.Frustum(back, back + along * radius * 0.5f, radius * 0.72f, radius * 0.5f, 10, Palette::kDarkGrey,
                    MeshBuilder::Caps::End);
}

Mesh BuildPropeller(int blades, float radius, float spinnerRadius, const glm::vec4& bladeColor,
                    const glm::vec4& spinnerColor) {
    MeshBuilder builder;
    builder.Cone({0.0f, 0.0f, spinnerRadius * 0.4f}, {0.0f, 0.0f, -spinnerRadius * 1.6f}, spinnerRadius, 8,
                 spinnerColor);
    // Blades start inside the spinner, which hides their roots: the cone is still 0.8 of
    // spinnerRadius wide at z = 0, and the blades begin at 0.7.
    const float hub = spinnerRadius * 0.7f;
    const float chord = radius * 0.16f;
    const float thickness = radius * 0.035f;
    for (int i = 0; i < blades; ++i) {
        builder.Push().Rotate(360.0f * static_cast<float>(i) / static_cast<float>(blades), {0, 0, 1});
        // The pitch falls from 32 degrees at the root to 12 at the tip, giving the blade its
        // twist.
        builder.Loft({BladeSection(hub, chord * 0.6f, thickness, 32.0f),
                      BladeSection(radius * 0.55f, chord, thickness, 20.0f),
                      BladeSection(radius * 0.88f, chord * 0.8f, thickness * 0.8f, 14.0f)},
                     bladeColor, MeshBuilder::Caps::Start);
        // The painted tip repeats the section at 0.88 of the radius; change both copies together
        // or the blade splits there.
        builder.Loft({BladeSection(radius * 0.88f, chord * 0.8f, thickness * 0.8f, 14.0f),
                      BladeSection(radius, chord * 0.55f, thickness * 0.6f, 12.0f)},
                     spinnerColor, MeshBuilder::Caps::End);
        builder.Pop();
    }
    return builder.Build("propeller");
}

Mesh BuildRotor(int blades, float radius, float chord, const glm::vec4& bladeColor,
                const glm::vec4& hubColor) {
    MeshBuilder builder;
    builder.Cylinder({0.0f, -0.35f, 0.0f}, {0.0f, 0.05f, 0.0f}, 0.16f, 6, hubColor);
    // The hub spans y 0.05 to 0.25 and the blades 0.085 to 0.155, so their inner ends, at 0.3, sit
    // inside its 0.32 radius.
    builder.Cylinder({0.0f, 0.05f, 0.0f}, {0.0f, 0.25f, 0.0f}, 0.32f, 8, hubColor);
    for (int i = 0; i < blades; ++i) {
        builder.Push().Rotate(360.0f * static_cast<float>(i) / static_cast<float>(blades), {0, 1, 0});
        // The radius must be above 1 for the length to be positive. With radius 5 the blade runs
        // from 0.3 to 4.3 and the tip from 4.3 to 5.
        const float length = radius - 1.0f;  // the last 0.7 m is the painted tip
        builder.Box({0.3f + length * 0.5f, 0.12f, 0.0f}, {length, 0.07f, chord}, bladeColor);
        builder.Box({radius - 0.35f, 0.12f, 0.0f}, {0.7f, 0.07f, chord}, Palette::kYellow);
        builder.Pop();
    }
    return builder.Build("rotor");
}
