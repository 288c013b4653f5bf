#pragma once

// Where particles are born and which way they fly.
enum class ParticleShape {
    Cone,    // from a disc across the axis, flying within the cone's angle around it (spray, exhaust, fire)
    Sphere,  // from inside a ball, flying straight out of it (bursts, sparks)
};
