#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/FontLibrary.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderStats.h"
#include "engine/render/UiDrawList.h"

// The interface over the scene: every rect, image and glyph of the frame goes into one vertex buffer and
// one shader (rounded rects from a distance function, sprites and glyphs from their atlases), so the
// whole interface is a draw call per clip rectangle.
class UiPass {
public:
    static std::unique_ptr<UiPass> Create(const FontLibrary& fonts, std::string* error);
    ~UiPass();
    void Draw(const UiDrawList& list, glm::ivec2 viewportSize, RenderStats& stats);

    struct Vertex {
        glm::vec2 position;  // pixels
        glm::vec2 uv;
        glm::vec4 color;
        glm::vec2 local;  // pixels from the rect's centre, before rotation
        glm::vec4 shape;  // half width, half height, corner radius, mode (0 rect, 1 sprite, 2 glyph)
        glm::vec4 fill;   // method, amount, inverted
    };

private:
    struct Batch {
        size_t firstQuad = 0;
        size_t quadCount = 0;
        bool clipped = false;
        glm::vec4 clip{0.0f};  // x0, y0, x1, y1 in pixels
    };
    explicit UiPass(const FontLibrary& fonts) : fonts_(fonts) {}
    void AddQuad(const UiCommand& command, float mode, glm::vec4 uv, float expand);
    void AddText(const UiCommand& command);
    void AddGlyphQuad(glm::vec2 topLeft, glm::vec2 size, glm::vec4 uv, glm::vec4 color);

    const FontLibrary& fonts_;
    std::unique_ptr<GlProgram> program_;
    std::unique_ptr<GlyphAtlas> glyphs_;
    unsigned spriteTexture_ = 0;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    size_t vertexBufferBytes_ = 0;
    size_t indexQuads_ = 0;
    int uViewport_ = -1;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
};
