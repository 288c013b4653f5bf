#pragma once
#include <cstdint>

// What the last frame cost, for benchmarks and the debug overlay.
struct RenderStats {
    int drawCalls = 0;
    int64_t triangles = 0;
    int meshesDrawn = 0;
    int meshUploads = 0;  // since the renderer started
    int cachedMeshes = 0;
    int uiQuads = 0;
    float worldScale = 1.0f;  // the share of the screen's pixels the world was drawn at, on each axis
};
