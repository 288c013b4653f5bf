#pragma once
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/effects/TrailDraw.h"
#include "engine/render/BillboardDraw.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/RenderCamera.h"
#include "engine/render/SkyDescription.h"
#include "engine/render/UiDrawList.h"

// Everything one frame shows. Without a camera only the clear colour and the interface are drawn
// (a menu scene, or a game with no live camera).
struct RenderFrame {
    glm::ivec2 viewportSize{1280, 720};  // drawable pixels
    float worldScale =
        1.0f;  // the world's share of those pixels on each axis; the interface always has them all
    std::optional<RenderCamera> camera;
    SkyDescription sky;
    glm::vec3 clearColor{0.0f};  // behind everything when there is no camera
    std::vector<MeshDraw> meshes;
    std::vector<BillboardDraw> billboards;
    std::vector<TrailDraw> trails;
    UiDrawList ui;
};
