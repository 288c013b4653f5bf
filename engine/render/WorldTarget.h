#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

class GlProgram;

// The 3D world drawn at a fraction of the screen's pixels: a colour texture with its depth buffer that
// the world is drawn into, then stretched over the whole screen before the interface is drawn at full
// resolution. A software rasteriser's cost is its pixels, so a phone-sized screen on two cores keeps its
// frame rate by drawing fewer of them where the eye forgives it most. A screen without a depth buffer
// (one without multisampling) takes the world through it at full size too, copied.
class WorldTarget {
public:
    // Null with the reason when the shader does not build. `smooth`: filtered when stretched (a GPU), or
    // each pixel repeated (a software rasteriser, where filtering costs as much as the world it saves).
    static std::unique_ptr<WorldTarget> Create(bool smooth, std::string* error);
    ~WorldTarget();
    WorldTarget(const WorldTarget&) = delete;
    WorldTarget& operator=(const WorldTarget&) = delete;

    // Binds the target at `size` pixels (remade when the size changes) for the world's passes.
    void Begin(glm::ivec2 size);
    // Draws the target over the default framebuffer's `screen` pixels; leaves that bound.
    void Present(glm::ivec2 screen);

    glm::ivec2 Size() const { return size_; }

private:
    WorldTarget() = default;
    void Allocate(glm::ivec2 size);
    void Free();

    std::unique_ptr<GlProgram> program_;
    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
    unsigned depth_ = 0;
    unsigned vertexArray_ = 0;
    int sourceUniform_ = -1;
    glm::ivec2 size_{0};
    bool smooth_ = true;
    bool bgra_ = false;  // laid out as a software renderer's screen: see Create
};
