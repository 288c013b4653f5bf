/*
 * Loads a TrueType face into memory and answers metric, kerning and bitmap queries through
 * stb_truetype. LoadFile only reads the file; LoadBytes checks the table directory before the
 * library parses anything, then fills in the face and its vertical metrics. Measurements are kept
 * in font units and multiplied by Scale for the size asked. The library's font info points into
 * bytes_ instead of copying it, so those bytes must stay unchanged for as long as the face is
 * used.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <stb/stb_truetype.h>

namespace {
// TrueType numbers are big-endian: bytes 00 01 00 00 read as 0x00010000. The caller must make sure
// that at + 3 is inside the buffer.
uint32_t ReadU32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// stb_truetype trusts every offset in the file. Checking that the table directory and the tables it needs
// lie inside the file turns a truncated or foreign file into an error instead of a read out of bounds.
std::string TableDirectoryProblem(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 12) return "only " + std::to_string(bytes.size()) + " bytes";
    const uint32_t version = ReadU32(bytes, 0);
    if (version != 0x00010000 && version != 0x74727565 /* 'true' */) return "no TrueType header";
    const size_t tableCount = (size_t{bytes[4]} << 8) | bytes[5];
    // The header takes 12 bytes and each record 16, so 10 tables need at least 172 bytes. Passing
    // this test keeps the record reads below in bounds.
    if (12 + tableCount * 16 > bytes.size()) return "its table directory is cut off";
    int required = 0;
    for (size_t i = 0; i < tableCount; ++i) {
        const size_t record = 12 + i * 16;
        const std::string tag(reinterpret_cast<const char*>(&bytes[record]), 4);
        // Held in 64 bits so that the sum of two large 32-bit values cannot wrap round and pass
        // the test.
        const uint64_t offset = ReadU32(bytes, record + 8), length = ReadU32(bytes, record + 12);
        if (offset + length > bytes.size()) return "table '" + tag + "' runs past the end of the file";
        for (const char* needed : {"cmap", "head", "hhea", "hmtx", "loca", "glyf", "maxp"}) {
            if (tag == needed) ++required;
        }
    }
    if (required < 7) return "tables it needs are missing";
    return "";
}
}  // namespace

struct Font::Face {
    stbtt_fontinfo info{};
};

Font::Font(std::vector<uint8_t> bytes, std::string name)
    : bytes_(std::move(bytes)), name_(std::move(name)), face_(std::make_unique<Face>()) {}

// Defined here because unique_ptr needs the complete Face to delete it.
Font::~Font() = default;

std::unique_ptr<Font> Font::LoadFile(const std::string& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) *error = "cannot open font file " + path;
        return nullptr;
    }
    // Read at its known size: grown a byte at a time, the buffer ends up to twice the font's size, and
    // the font stays in memory for the whole run.
    file.seekg(0, std::ios::end);
    // A failed tellg gives -1, which skips the read; the empty buffer is then reported by
    // LoadBytes as too short.
    const std::streamoff size = file.tellg();
    file.seekg(0, std::ios::beg);
    std::vector<uint8_t> bytes;
    if (size > 0) {
        bytes.resize(static_cast<size_t>(size));
        file.read(reinterpret_cast<char*>(bytes.data()), size);
        // Trims the buffer to what was really read. A short read sets failbit but not badbit, so
        // it goes on to the table check.
        bytes.resize(static_cast<size_t>(std::max<std::streamsize>(file.gcount(), 0)));
    }
    if (file.bad()) {
        if (error) *error = "cannot read font file " + path;
        return nullptr;
    }
    return LoadBytes(std::move(bytes), path, error);
}

std::unique_ptr<Font> Font::LoadBytes(std::vector<uint8_t> bytes, std::string name, std::string* error) {
    if (const std::string problem = TableDirectoryProblem(bytes); !problem.empty()) {
        if (error) *error = name + " is not a usable TrueType font: " + problem;
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font(std::move(bytes), std::move(name)));
    // Taken from the font's own copy, since the parameter has been moved from. The name below is
    // read from the font for the same reason.
    const unsigned char* data = font->bytes_.data();
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&font->face_->info, data, offset)) {
        if (error) *error = font->name_ + " is not a TrueType font stb_truetype can read";
        return nullptr;
    }
    stbtt_GetFontVMetrics(&font->face_->info, &font->ascent_, &font->descent_, &font->lineGap_);
    return font;
}

// Gives pixels per font unit: at size 16, a face with 2048 units per em scales by 1/128.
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
    // The font stores its descent as a negative number below the baseline, hence the sign change;
    // LineHeight subtracts it for the same reason.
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

// Takes glyph indices from GlyphIndex, not codepoints. The result is usually negative, pulling the
// pair together, and is added to the left glyph's advance.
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
    // A blank glyph such as the space has an empty box, so it returns with no coverage; its
    // advance still comes from Advance.
    if (bitmap.width == 0 || bitmap.height == 0) return bitmap;
    bitmap.coverage.resize(static_cast<size_t>(bitmap.width) * bitmap.height);
    // The stride equals the width, so rows are packed with no padding.
    stbtt_MakeGlyphBitmap(&face_->info, bitmap.coverage.data(), bitmap.width, bitmap.height, bitmap.width,
                          scale, scale, glyph);
    return bitmap;
}
