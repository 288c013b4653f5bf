#pragma once
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include <glm/glm.hpp>

#include "engine/render/Font.h"

// Glyphs rasterised on first use at the exact pixel size they are shown at, packed in rows into one
// single-channel texture. When the texture is full it is cleared at the start of the next frame and
// refills with what is on screen.
class GlyphAtlas {
public:
    struct Entry {
        glm::vec4 uv{0.0f};      // u0, v0, u1, v1
        glm::vec2 offset{0.0f};  // from the pen on the baseline to the bitmap's top left, pixels
        glm::vec2 size{0.0f};    // pixels
    };

    static constexpr int kSize = 1024;

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    void BeginFrame();  // clears a full atlas
    // Null when the glyph has no pixels (a space) or the atlas is full for this frame.
    const Entry* Get(const Font& font, FontStyle style, int glyph, int pixelSize);
    unsigned Texture() const { return texture_; }
    size_t GlyphCount() const { return entries_.size(); }

private:
    void Clear();

    unsigned texture_ = 0;
    std::unordered_map<uint64_t, Entry> entries_;
    std::unordered_set<uint64_t> empty_;  // glyphs known to have no pixels (spaces, or too big)
    int cursorX_ = 0, cursorY_ = 0, rowHeight_ = 0;
    bool full_ = false;
};
