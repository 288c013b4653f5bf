#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

// A part that spins on its own: a propeller or a rotor. Its mesh is built around its own origin, so the
// scene puts it on a child object at `pivot` and turns that object about `axis`.
struct SpinningPart {
    std::string name;  // "propeller", "mainRotor", "tailRotor", "propeller2"...
    Mesh mesh;
    glm::vec3 pivot{0.0f};               // in the body's space
    glm::vec3 axis{0.0f, 0.0f, -1.0f};   // positive turn by the right-hand rule
    float revolutionsPerSecond = 20.0f;  // a rate that reads well on screen at full power
};

// A model with moving parts: the body, and what spins on it. Body space: +Y up, nose towards -Z,
// right wing towards +X, the origin near the centre of mass.
struct ModelParts {
    Mesh body;
    std::vector<SpinningPart> spinning;
    float groundClearance = 0.0f;  // how far the origin sits above the ground when parked

    const SpinningPart* Find(const std::string& partName) const {
        for (const SpinningPart& part : spinning) {
            if (part.name == partName) return &part;
        }
        return nullptr;
    }
};
