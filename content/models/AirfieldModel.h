#pragma once
#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

// Where the airfield's parts stand, in world metres. The runway runs along Z through the origin, so a
// plane lined up on it at the +Z end takes off towards -Z; the apron, the tower and the hangar lie to
// its +X side. All of it sits on the terrain's airfield flat area (height 0).
struct AirfieldLayout {
    static constexpr float kRunwayLength = 1000.0f;
    static constexpr float kRunwayWidth = 30.0f;
    static constexpr float kRunwayTop = 0.12f;  // the surface a plane rolls on
    // Line-up point: on the centre line just past the +Z threshold's markings and number.
    static constexpr glm::vec3 kLineUp{0.0f, kRunwayTop, kRunwayLength * 0.5f - 90.0f};
    static constexpr glm::vec3 kApronCenter{110.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 kTowerPosition{120.0f, 0.0f, 135.0f};
    static constexpr glm::vec3 kHangarPosition{140.0f, 0.0f, -95.0f};  // its door faces the runway (-X)
};

// The runway with its markings (threshold bars, numbers, centre line, touchdown zones, edge lines),
// the taxiway and the apron; origin at the runway's middle, ground level.
Mesh BuildRunway();
// A control tower about 26 m tall: a concrete shaft, a glazed cab, a beacon. Origin at its foot.
Mesh BuildControlTower();
// An arched hangar 40 m wide, 36 m deep and 14 m tall, open at its door end (facing -Z in its own
// space), drawn inside and out so it can also be the garage the menu shows. Origin at the middle of
// its floor.
Mesh BuildHangar();
// Runway, tower and hangar together at their layout positions (world space).
Mesh BuildAirfield();
