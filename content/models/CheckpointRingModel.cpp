#include "content/models/CheckpointRingModel.h"

#include "content/models/Palette.h"
#include "engine/render/MeshBuilder.h"

Mesh BuildCheckpointRing() {
    MeshBuilder builder;
    builder.Rotate(90.0f, {1, 0, 0});  // the torus lies round Y; stand it up round Z
    builder.Torus(kCheckpointRingRadius - 1.3f, 0.22f, 32, 4, Palette::kCheckpointHalo);
    builder.Torus(kCheckpointRingRadius, 0.9f, 32, 6, Palette::kCheckpoint);
    return builder.Build("CheckpointRing", true);
}
