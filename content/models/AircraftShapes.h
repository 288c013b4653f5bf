#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

// The shapes every aircraft model is made of, so they share one look: octagonal fuselages, slab wings
// with a simple six-sided airfoil, round nacelles and blunt spinners. Nose towards -Z, right wing +X.

// A cross-section of a fuselage at `z`, centred at height `y`.
struct FuselageStation {
    float z = 0.0f;
    float y = 0.0f;
    float halfWidth = 0.5f;
    float halfHeight = 0.5f;
};

// One wing panel, spanning from its root along +X (or up, for a fin).
struct WingShape {
    glm::vec3 root{0.0f};  // leading edge at the root
    float rootChord = 2.0f;
    float tipChord = 1.0f;
    float span = 4.0f;
    float sweep = 0.0f;       // how far back (+Z) the tip's leading edge sits behind the root's
    float dihedral = 0.0f;    // how far up the tip sits
    float thickness = 0.12f;  // share of the chord
    float tipShare = 0.0f;    // outer share of the span painted in the tip colour
};

// Stations from nose to tail; `colors` has one colour per segment between stations, or one for all.
void AddFuselage(MeshBuilder& builder, const std::vector<FuselageStation>& stations, int sides,
                 const std::vector<glm::vec4>& colors);
// Paint on one face of the fuselage segment between two stations, made with the same `sides`: a window,
// a windscreen, a stripe. Faces count clockwise seen from behind, from the upper right one; with 8 sides
// face 1 is the right flank, 3 the belly, 5 the left flank, 7 the top. The insets shrink it across the
// face and along the fuselage (shares of its size): a stripe runs on, a window keeps a frame round it.
void AddFuselageDecal(MeshBuilder& builder, const FuselageStation& from, const FuselageStation& to, int sides,
                      int face, const glm::vec4& color, float insetAcross = 0.0f, float insetAlong = 0.0f);
// A right wing panel (span along +X).
void AddWing(MeshBuilder& builder, const WingShape& wing, const glm::vec4& color, const glm::vec4& tipColor);
// The panel and its mirror image on the left.
void AddWingPair(MeshBuilder& builder, const WingShape& wing, const glm::vec4& color,
                 const glm::vec4& tipColor);
// A fin standing on `wing.root`, its span going up and leaning `cantDegrees` outwards towards +X.
void AddFin(MeshBuilder& builder, const WingShape& wing, float cantDegrees, const glm::vec4& color,
            const glm::vec4& tipColor);
// A slightly flattened glass bubble.
void AddCanopy(MeshBuilder& builder, const glm::vec3& center, const glm::vec3& halfSize,
               const glm::vec4& color);
// A wheel on an axle along X.
void AddWheel(MeshBuilder& builder, const glm::vec3& center, float radius, float width,
              const glm::vec4& color);
// A round engine pod from `front` to `back` with a dark intake face and a darker nozzle.
void AddJetEngine(MeshBuilder& builder, const glm::vec3& front, const glm::vec3& back, float radius,
                  const glm::vec4& color);
// A propeller around its own origin, turning about Z, the spinner pointing to -Z.
Mesh BuildPropeller(int blades, float radius, float spinnerRadius, const glm::vec4& bladeColor,
                    const glm::vec4& spinnerColor);
// A rotor around its own origin, turning about Y, the blades in the XZ plane.
Mesh BuildRotor(int blades, float radius, float chord, const glm::vec4& bladeColor,
                const glm::vec4& hubColor);
