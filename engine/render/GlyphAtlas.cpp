/*
 * Caches glyph coverage in one square GL texture and tells callers where each glyph sits in it.
 * Get looks a glyph up by key; on a miss it rasterises the glyph, uploads it at a cursor that
 * moves along rows, and records an entry. A glyph that finds no room sets full_, which stops new
 * uploads until BeginFrame clears the texture and the lookup tables together. BeginFrame therefore
 * belongs before the frame's first Get, as clearing invalidates the entries already handed out.
 */
#include "engine/render/GlyphAtlas.h"

#include <GLES3/gl3.h>

#include <vector>

namespace {
constexpr int kGap = 1;  // empty texels between glyphs, so linear filtering never picks up a neighbour

// The casts keep the fields apart: without the one to uint32_t, a negative glyph would spread its
// sign bits over the size and the style.
uint64_t Key(FontStyle style, int glyph, int pixelSize) {
    return (static_cast<uint64_t>(style) << 48) | (static_cast<uint64_t>(pixelSize & 0xFFFF) << 32) |
           static_cast<uint32_t>(glyph);
}
}  // namespace

GlyphAtlas::GlyphAtlas() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Clear();
}

GlyphAtlas::~GlyphAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

void GlyphAtlas::Clear() {
    const std::vector<uint8_t> zeros(static_cast<size_t>(kSize) * kSize, 0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
    entries_.clear();
    empty_.clear();
    cursorX_ = cursorY_ = kGap;
    rowHeight_ = 0;
    full_ = false;
}

void GlyphAtlas::BeginFrame() {
    if (full_) Clear();
}

const GlyphAtlas::Entry* GlyphAtlas::Get(const Font& font, FontStyle style, int glyph, int pixelSize) {
    const uint64_t key = Key(style, glyph, pixelSize);
    if (auto it = entries_.find(key); it != entries_.end()) return &it->second;
    if (empty_.count(key)) return nullptr;
    if (full_) return nullptr;

    const GlyphBitmap bitmap = font.Rasterize(glyph, static_cast<float>(pixelSize));
    if (bitmap.width == 0 || bitmap.height == 0) {
        empty_.insert(key);
        return nullptr;
    }
    // Tested before the row logic, because an oversized glyph would otherwise set full_ and force
    // a clear frame after frame.
    if (bitmap.width + 2 * kGap > kSize || bitmap.height + 2 * kGap > kSize) {
        empty_.insert(key);  // bigger than the whole atlas: not drawable at this size
        return nullptr;
    }
    // With the cursor at 1000, a glyph 30 wide needs 1000 + 30 + 1 = 1031 texels, so it starts the
    // next row.
    if (cursorX_ + bitmap.width + kGap > kSize) {
        cursorX_ = kGap;
        cursorY_ += rowHeight_ + kGap;
        rowHeight_ = 0;
    }
    if (cursorY_ + bitmap.height + kGap > kSize) {
        full_ = true;
        return nullptr;
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Coverage rows are uploaded without padding; GL's default alignment of 4 would skew glyphs
    // whose width is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, cursorX_, cursorY_, bitmap.width, bitmap.height, GL_RED,
                    GL_UNSIGNED_BYTE, bitmap.coverage.data());
    Entry entry;
    entry.uv = glm::vec4(cursorX_, cursorY_, cursorX_ + bitmap.width, cursorY_ + bitmap.height) /
               static_cast<float>(kSize);
    entry.offset = {static_cast<float>(bitmap.offsetX), static_cast<float>(bitmap.offsetY)};
    entry.size = {static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)};
    cursorX_ += bitmap.width + kGap;
    rowHeight_ = std::max(rowHeight_, bitmap.height);
    // The map does not move its elements when it grows, so this pointer holds until Clear.
    return &entries_.emplace(key, entry).first->second;
}
