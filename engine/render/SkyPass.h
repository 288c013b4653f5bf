#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/GlProgram.h"
#include "engine/render/RenderCamera.h"
#include "engine/render/SkyDescription.h"

// The sky behind everything: a gradient from the horizon up, the sun by day, the moon and stars at night,
// drawn as one full-screen triangle on the far plane after the opaque meshes.
class SkyPass {
public:
    static std::unique_ptr<SkyPass> Create(std::string* error);
    ~SkyPass();
    void Draw(const SkyDescription& sky, const RenderCamera& camera, glm::ivec2 viewportSize);

private:
    SkyPass() = default;
    std::unique_ptr<GlProgram> program_;
    unsigned emptyVertexArray_ = 0;
    int uForward_ = -1, uRight_ = -1, uUp_ = -1;
    int uZenith_ = -1, uHorizon_ = -1, uGround_ = -1;
    int uBodyDirection_ = -1, uBodyColor_ = -1, uBodyCos_ = -1, uNight_ = -1, uStars_ = -1;
};
