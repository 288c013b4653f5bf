#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/GlProgram.h"
#include "engine/render/SkyDescription.h"

// The sky behind everything, on the far plane after the opaque meshes, so only pixels that show it pay.
// Its smooth part (the gradient from the horizon up, the widest glow of the sun) is worked out at the
// vertices of a dome with rings close together near the horizon, where the gradient turns fastest; the
// sharp parts are worked out per pixel: the sun or the moon with its close glow in a square around it,
// and the stars at night. Reads the camera from the frame's uniform block.
class SkyPass {
public:
    static std::unique_ptr<SkyPass> Create(std::string* error);
    ~SkyPass();
    void Draw(const SkyDescription& sky);

private:
    struct Program {
        std::unique_ptr<GlProgram> program;
        int uZenith = -1, uHorizon = -1, uGround = -1;
        int uBodyDirection = -1, uBodyColor = -1, uBodyCos = -1, uBodySquare = -1, uStars = -1;
    };
    SkyPass() = default;
    static bool Build(Program& out, const char* name, const char* defines, const char* vertexBody,
                      const char* fragmentBody, std::string* error);
    static void SetUniforms(const Program& p, const SkyDescription& sky, const glm::vec3& body);

    Program dayDome_, nightDome_, sun_, moon_;
    unsigned domeVertexArray_ = 0;
    unsigned domeVertexBuffer_ = 0;
    unsigned domeIndexBuffer_ = 0;
    int domeIndexCount_ = 0;
    unsigned emptyVertexArray_ = 0;
};
