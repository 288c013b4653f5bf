#pragma once

// The frame a rig camera's offset from its follow target is measured in.
enum class CameraBinding {
    TargetHeading,  // turns with the target's heading only: a chase view that stays level when it banks
    TargetFrame,    // turns with the target's full rotation: rolls and pitches along with it
    World,          // fixed world axes: the offset ignores the target's rotation
};
