#pragma once

// Whether anything will ever draw the scenes a runtime builds. A run without a window (tests, bots, the
// headless autopilot) never draws, so the world's big meshes that are only ever seen (the ground's
// surface, the lakes, the cloud field) are neither built nor waited for; what the physics reads is the
// same either way.
enum class SceneDrawing { Drawn, Never };
