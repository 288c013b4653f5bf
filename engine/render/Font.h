#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum class FontStyle { Regular, Bold };

// A glyph drawn as 8-bit coverage, with where it sits relative to the pen on the baseline.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int offsetX = 0;  // from the pen to the bitmap's left edge
    int offsetY = 0;  // from the baseline to the bitmap's top edge (negative: above the baseline)
    std::vector<uint8_t> coverage;
};

// One TrueType face, read with stb_truetype. Needs no GL context: the interface measures text with it
// while headless. Sizes are pixels per em (what a font size means in the interface).
class Font {
public:
    static std::unique_ptr<Font> LoadFile(const std::string& path, std::string* error);
    static std::unique_ptr<Font> LoadBytes(std::vector<uint8_t> bytes, std::string name, std::string* error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return name_; }
    int GlyphIndex(uint32_t codepoint) const;  // 0 (the missing-glyph box) when the face lacks it
    float Ascent(float size) const;            // above the baseline, positive
    float Descent(float size) const;           // below the baseline, positive
    float LineHeight(float size) const;        // baseline to baseline
    float Advance(int glyph, float size) const;
    float Kerning(int leftGlyph, int rightGlyph, float size) const;
    GlyphBitmap Rasterize(int glyph, float size) const;

private:
    struct Face;
    Font(std::vector<uint8_t> bytes, std::string name);
    float Scale(float size) const;

    std::vector<uint8_t> bytes_;
    std::string name_;
    std::unique_ptr<Face> face_;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
};
