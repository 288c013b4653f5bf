#pragma once

// Whether particles move with their emitter or stay where they were left in the world.
enum class SimulationSpace {
    Local,  // they ride along with the object (a flame on a moving plane's engine)
    World,  // they stay behind it (smoke, a spray falling from a flying plane)
};
