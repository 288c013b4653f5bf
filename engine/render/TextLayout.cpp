/*
 * Turns UTF-8 text into positioned glyphs. Layout decodes the bytes, looks up a glyph and a kerned
 * advance per codepoint, splits the codepoints into lines by index range, then walks those ranges
 * to align lines and place pens. The glyph, advance and codepoint arrays share one index, which
 * the line ranges rely on. MeasureText runs the same layout for its size alone, or estimates when
 * there is no font.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/FontLibrary.h"

namespace {
constexpr uint32_t kReplacement = 0xFFFD;

bool IsSpace(uint32_t c) {
    return c == ' ' || c == '\t';
}

struct Line {
    size_t begin = 0, end = 0;  // codepoint range, trailing spaces excluded
};
}  // namespace

std::vector<uint32_t> TextLayout::DecodeUtf8(std::string_view text) {
    std::vector<uint32_t> out;
    // A byte yields at most one codepoint, so this is enough for the whole text.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        int length = 0;
        uint32_t value = 0;
        if (lead < 0x80) {
            length = 1, value = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, value = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, value = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, value = lead & 0x07;
        }
        // A stray continuation byte, or a lead of 0xF8 and up, matched no branch and left length
        // at 0. The size test keeps the loop below inside the text.
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<uint8_t>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            // Six payload bits per continuation byte: 0xC3 0xA9 starts with 3 and becomes 0xE9.
            value = (value << 6) | (next & 0x3F);
        }
        // Overlong forms and surrogates are as invalid as broken sequences.
        static constexpr uint32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && (value < kMinimum[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))) {
            valid = false;
        }
        if (!valid) {
            out.push_back(kReplacement);
            // Skips one byte, not the whole sequence, so a valid character right after a broken
            // one survives: 0xE2 0x82 'A' gives two replacements and then 'A'.
            ++i;
            continue;
        }
        out.push_back(value);
        i += length;
    }
    return out;
}

TextLayoutResult TextLayout::Layout(const Font& font, std::string_view text,
                                    const TextLayoutOptions& options) {
    TextLayoutResult result;
    const float size = std::max(options.size, 0.0f);
    result.lineHeight = font.LineHeight(size) * std::max(options.lineSpacing, 0.0f);
    const std::vector<uint32_t> codepoints = DecodeUtf8(text);
    std::vector<int> glyphs(codepoints.size());
    std::vector<float> advances(codepoints.size());
    for (size_t i = 0; i < codepoints.size(); ++i) {
        glyphs[i] = font.GlyphIndex(codepoints[i]);
        advances[i] = font.Advance(glyphs[i], size);
        // Kerning goes into the earlier glyph's advance, so summing advances gives kerned widths.
        // The first glyph after a newline has no left neighbour to kern with.
        if (i > 0 && codepoints[i - 1] != '\n')
            advances[i - 1] += font.Kerning(glyphs[i - 1], glyphs[i], size);
    }
    auto widthOf = [&](size_t begin, size_t end) {
        float width = 0.0f;
        for (size_t i = begin; i < end; ++i)
            width += advances[i];
        return width;
    };

    // Greedy breaking: fill each line with whole words; a word too long for a line of its own is split.
    std::vector<Line> lines;
    const bool wraps = options.wrapWidth > 0.0f;
    size_t lineBegin = 0;
    float lineWidth = 0.0f;
    size_t i = 0;
    auto finishLine = [&](size_t end) {
        size_t trimmed = end;
        // Trailing spaces would shift centred and right-aligned lines. The trim stops at
        // lineBegin, so a line of spaces becomes empty.
        while (trimmed > lineBegin && IsSpace(codepoints[trimmed - 1]))
            --trimmed;
        lines.push_back({lineBegin, trimmed});
    };
    while (i < codepoints.size()) {
        if (codepoints[i] == '\n') {
            finishLine(i);
            lineBegin = ++i;
            lineWidth = 0.0f;
            continue;
        }
        size_t wordEnd = i;
        if (IsSpace(codepoints[i])) {
            // Spaces are taken one at a time and do not trigger a wrap; they hang past the width
            // on the line they end, and finishLine trims them.
            ++wordEnd;
        } else {
            while (wordEnd < codepoints.size() && !IsSpace(codepoints[wordEnd]) &&
                   codepoints[wordEnd] != '\n') {
                ++wordEnd;
            }
        }
        const float wordWidth = widthOf(i, wordEnd);
        if (wraps && !IsSpace(codepoints[i]) && lineWidth + wordWidth > options.wrapWidth) {
            if (lineWidth > 0.0f) {
                finishLine(i);
                lineBegin = i;
                lineWidth = 0.0f;
                // i has not moved: the same word is tried again on the new line, where lineWidth
                // is 0.
                continue;
            }
            // Alone on its line and still too wide: take what fits, at least one character.
            size_t cut = i;
            float cutWidth = 0.0f;
            // The cut == i case guarantees progress when one character is wider than the line.
            // With wrapWidth 50 and advances of 20, a five-letter word splits into 2, 2 and 1.
            while (cut < wordEnd && (cut == i || cutWidth + advances[cut] <= options.wrapWidth)) {
                cutWidth += advances[cut++];
            }
            finishLine(cut);
            lineBegin = i = cut;
            continue;
        }
        lineWidth += wordWidth;
        i = wordEnd;
    }
    // Runs even for empty text, so there is at least one line, and a final newline adds an empty
    // one.
    finishLine(codepoints.size());

    for (const Line& line : lines)
        result.lineWidths.push_back(widthOf(line.begin, line.end));
    const float widest = result.lineWidths.empty()
                             ? 0.0f
                             : *std::max_element(result.lineWidths.begin(), result.lineWidths.end());
    const float alignWidth = options.alignWidth > 0.0f ? options.alignWidth : widest;
    const float ascent = font.Ascent(size);
    for (size_t l = 0; l < lines.size(); ++l) {
        float x = 0.0f;
        // A line wider than alignWidth gets a negative x and sticks out on both sides.
        if (options.align == TextAlign::Center) x = (alignWidth - result.lineWidths[l]) * 0.5f;
        if (options.align == TextAlign::Right) x = alignWidth - result.lineWidths[l];
        const float baseline = ascent + result.lineHeight * static_cast<float>(l);
        for (size_t c = lines[l].begin; c < lines[l].end; ++c) {
            // Spaces place no glyph but still move the pen.
            if (!IsSpace(codepoints[c])) result.glyphs.push_back({glyphs[c], {x, baseline}});
            x += advances[c];
        }
    }
    // Line spacing applies between lines, not after the last. With a font height of 20, spacing
    // 1.5 and three lines: 90 + (20 - 30) = 80, two steps of 30 plus one height.
    const float lastLineExtra = font.LineHeight(size) - result.lineHeight;
    result.size = {widest, result.lineHeight * static_cast<float>(lines.size()) + lastLineExtra};
    return result;
}

glm::vec2 MeasureText(std::string_view text, float size, FontStyle style, float wrapWidth) {
    const Font* font = FontLibrary::Shared().Get(style);
    TextLayoutOptions options;
    options.size = size;
    options.wrapWidth = wrapWidth;
    if (font) return TextLayout::Layout(*font, text, options).size;
    // No font on this machine (already logged): a rough estimate of DejaVu's proportions.
    const auto count = static_cast<float>(TextLayout::DecodeUtf8(text).size());
    return {count * size * 0.6f, size * 1.17f};
}
