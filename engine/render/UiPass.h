#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/FontLibrary.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderStats.h"
#include "engine/render/UiDrawList.h"

// The interface over the scene. Every rect, image and glyph of the frame goes into one vertex buffer;
// each kind of quad has a shader of its own (rounded rects from a distance function, sprites and glyphs
// from their atlases, fill masks only where an image is filled), so a pixel pays only for what its kind
// needs. Commands are grouped by kind and clip rectangle into as few draw calls as the list order
// allows: a command joins an earlier group of its kind when nothing drawn since that group overlaps it.
class UiPass {
public:
    static std::unique_ptr<UiPass> Create(const FontLibrary& fonts, std::string* error);
    ~UiPass();
    void Draw(const UiDrawList& list, glm::ivec2 viewportSize, RenderStats& stats);

    struct Vertex {
        glm::vec2 position;  // pixels
        glm::vec2 uv;        // sprites: normalised; glyphs: texels of the glyph atlas
        glm::vec4 color;
        glm::vec2 local;  // pixels from the rect's centre, before rotation
        glm::vec4 shape;  // half width, half height, corner radius
        glm::vec4 fill;   // method, amount, inverted
    };

    enum class QuadKind { Shape, FilledShape, Sprite, FilledSprite, Glyph, Count };

private:
    struct Item {
        size_t firstVertex = 0;
        size_t vertexCount = 0;
        glm::vec4 bounds{0.0f};  // x0, y0, x1, y1 of what it may touch, inside its clip
    };
    struct Batch {
        QuadKind kind = QuadKind::Shape;
        bool clipped = false;
        glm::vec4 clip{0.0f};    // x0, y0, x1, y1 in whole pixels
        glm::vec4 bounds{0.0f};  // all of its items
        std::vector<Item> items;
        size_t firstQuad = 0;  // in the uploaded buffer
        size_t quadCount = 0;
    };
    explicit UiPass(const FontLibrary& fonts) : fonts_(fonts) {}
    void AddQuad(const UiCommand& command, glm::vec4 uv, float expand);
    void AddText(const UiCommand& command);
    void AddGlyphQuad(glm::vec2 topLeft, glm::vec2 size, glm::vec4 uv, glm::vec4 color);
    // Files the vertices added since `firstVertex` under a batch of `kind` in the current clip.
    void Place(QuadKind kind, size_t firstVertex, bool clipped, const glm::vec4& clip);
    bool Overlaps(const Batch& batch, const glm::vec4& bounds) const;
    size_t Upload();

    const FontLibrary& fonts_;
    std::array<std::unique_ptr<GlProgram>, static_cast<size_t>(QuadKind::Count)> programs_;
    std::array<int, static_cast<size_t>(QuadKind::Count)> uViewport_{};
    std::unique_ptr<GlyphAtlas> glyphs_;
    unsigned spriteTexture_ = 0;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    size_t vertexBufferBytes_ = 0;
    size_t indexQuads_ = 0;
    std::vector<Vertex> vertices_;  // as the commands make them
    std::vector<Vertex> ordered_;   // batch by batch, as drawn
    std::vector<Batch> batches_;    // kept across frames for their items' storage
    size_t batchCount_ = 0;
};
