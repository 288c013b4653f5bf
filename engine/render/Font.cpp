#include "engine/render/Font.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include <stb/stb_truetype.h>

struct Font::Face {
    stbtt_fontinfo info{};
};

Font::Font(std::vector<uint8_t> bytes, std::string name)
    : bytes_(std::move(bytes)), name_(std::move(name)), face_(std::make_unique<Face>()) {}

Font::~Font() = default;

std::unique_ptr<Font> Font::LoadFile(const std::string& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) *error = "cannot open font file " + path;
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return LoadBytes(std::move(bytes), path, error);
}

std::unique_ptr<Font> Font::LoadBytes(std::vector<uint8_t> bytes, std::string name, std::string* error) {
    // stb_truetype trusts the offsets inside the file, so refuse what is plainly not a font first.
    if (bytes.size() < 12) {
        if (error)
            *error = name + " is not a TrueType font (only " + std::to_string(bytes.size()) + " bytes)";
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font(std::move(bytes), std::move(name)));
    const unsigned char* data = font->bytes_.data();
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&font->face_->info, data, offset)) {
        if (error) *error = font->name_ + " is not a TrueType font stb_truetype can read";
        return nullptr;
    }
    stbtt_GetFontVMetrics(&font->face_->info, &font->ascent_, &font->descent_, &font->lineGap_);
    return font;
}

float Font::Scale(float size) const {
    return stbtt_ScaleForMappingEmToPixels(&face_->info, size);
}

int Font::GlyphIndex(uint32_t codepoint) const {
    return stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint));
}

float Font::Ascent(float size) const {
    return ascent_ * Scale(size);
}
float Font::Descent(float size) const {
    return -descent_ * Scale(size);
}
float Font::LineHeight(float size) const {
    return (ascent_ - descent_ + lineGap_) * Scale(size);
}

float Font::Advance(int glyph, float size) const {
    int advance = 0, leftBearing = 0;
    stbtt_GetGlyphHMetrics(&face_->info, glyph, &advance, &leftBearing);
    return advance * Scale(size);
}

float Font::Kerning(int leftGlyph, int rightGlyph, float size) const {
    return stbtt_GetGlyphKernAdvance(&face_->info, leftGlyph, rightGlyph) * Scale(size);
}

GlyphBitmap Font::Rasterize(int glyph, float size) const {
    GlyphBitmap bitmap;
    const float scale = Scale(size);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&face_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    bitmap.width = std::max(0, x1 - x0);
    bitmap.height = std::max(0, y1 - y0);
    bitmap.offsetX = x0;
    bitmap.offsetY = y0;
    if (bitmap.width == 0 || bitmap.height == 0) return bitmap;
    bitmap.coverage.resize(static_cast<size_t>(bitmap.width) * bitmap.height);
    stbtt_MakeGlyphBitmap(&face_->info, bitmap.coverage.data(), bitmap.width, bitmap.height, bitmap.width,
                          scale, scale, glyph);
    return bitmap;
}
