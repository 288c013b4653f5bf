#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Font.h"

enum class TextAlign { Left, Center, Right };

struct TextLayoutOptions {
    float size = 24.0f;       // pixels per em
    float wrapWidth = 0.0f;   // lines break between words to stay within this width; 0 never wraps
    float alignWidth = 0.0f;  // lines are aligned within this width (defaults to the widest line)
    TextAlign align = TextAlign::Left;
    float lineSpacing = 1.0f;  // a multiple of the font's line height
};

// A glyph placed by the layout: the pen position on its baseline, from the top left of the text block.
struct PlacedGlyph {
    int glyph = 0;
    glm::vec2 pen{0.0f};
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    std::vector<float> lineWidths;
    glm::vec2 size{0.0f};  // width of the widest line, height of all lines
    float lineHeight = 0.0f;
};

// Breaks text into lines and places its glyphs. Text is UTF-8; bytes that are not valid UTF-8 show as
// the replacement character. '\n' starts a new line; a word wider than the wrap width is broken.
class TextLayout {
public:
    static TextLayoutResult Layout(const Font& font, std::string_view text, const TextLayoutOptions& options);
    static std::vector<uint32_t> DecodeUtf8(std::string_view text);
};

// The size in pixels that text takes in the game's font; what the interface lays out with. Works without a
// window. Without a font it estimates from the size, so a headless run still lays out.
glm::vec2 MeasureText(std::string_view text, float size, FontStyle style = FontStyle::Regular,
                      float wrapWidth = 0.0f);
