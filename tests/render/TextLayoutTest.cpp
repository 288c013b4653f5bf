/*
 * Checks line breaking, alignment and measuring of text, decoding of UTF-8, and the way font
 * loading fails. The layout tests share a fixture that fetches the shared regular font and lays
 * text out at a fixed size. Most of their expected values come from widths measured with that same
 * font, so they don't depend on one typeface's numbers. The decoding and font library tests don't
 * use the fixture and so aren't skipped by it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"

namespace {
class TextLayoutTest : public ::testing::Test {
protected:
    // A skip raised in SetUp also keeps the test body from running, so the tests can dereference
    // font_ without a null check.
    void SetUp() override {
        font_ = FontLibrary::Shared().Get(FontStyle::Regular);
        if (!font_) GTEST_SKIP() << FontLibrary::Shared().Error();
    }
    // A wrapWidth of 0 means no wrapping, which Width relies on to measure text as a single line.
    TextLayoutResult Layout(std::string_view text, float wrapWidth, TextAlign align = TextAlign::Left,
                            float alignWidth = 0.0f) {
        TextLayoutOptions options;
        options.size = 20.0f;
        options.wrapWidth = wrapWidth;
        options.align = align;
        options.alignWidth = alignWidth;
        return TextLayout::Layout(*font_, text, options);
    }
    float Width(std::string_view text) { return Layout(text, 0.0f).size.x; }
    const Font* font_ = nullptr;
};

TEST_F(TextLayoutTest, WrapsBetweenWordsAndBreaksWordsTooLongForALine) {
    // One unit of slack keeps rounding from pushing "one two" itself onto a second line.
    const float wrap = Width("one two") + 1.0f;
    struct Case {
        const char* text;
        size_t lines;
    };
    // An empty string still counts as one line, and "\n\n" keeps the blank line between the words.
    // The 19-letter word has no space to break at, so it is split between letters.
    const Case cases[] = {
        {"one two", 1}, {"one two three", 2}, {"one two one two", 2},     {"one\ntwo", 2}, {"one\n\ntwo", 3},
        {"", 1},        {"one two   ", 1},    {"onetwothreefourfive", 3},
    };
    for (const Case& c : cases) {
        const TextLayoutResult result = Layout(c.text, wrap);
        EXPECT_EQ(result.lineWidths.size(), c.lines) << c.text;
        for (float width : result.lineWidths)
            EXPECT_LE(width, wrap + 0.01f) << c.text;
        EXPECT_NEAR(result.size.y, font_->LineHeight(20.0f) * static_cast<float>(c.lines), 0.01f) << c.text;
    }
    // Spaces at the end of a line take no room, so "one two   " is as wide as "one two".
    EXPECT_FLOAT_EQ(Layout("one two   ", wrap).size.x, Width("one two"));
    // A single character wider than the wrap width still gets a line of its own rather than vanishing.
    EXPECT_EQ(Layout("WW", 1.0f).glyphs.size(), 2u);
}

TEST_F(TextLayoutTest, AlignsEachLineWithinTheAlignWidth) {
    const float box = 300.0f;
    const float lineWidth = Width("ab");
    // If "ab" is 20 wide, 280 of the 300 are free, so the first pen is at 140 when centred and 280
    // when right-aligned.
    const struct {
        TextAlign align;
        float firstPen;
    } cases[] = {{TextAlign::Left, 0.0f},
                 {TextAlign::Center, (box - lineWidth) * 0.5f},
                 {TextAlign::Right, box - lineWidth}};
    for (const auto& c : cases) {
        const TextLayoutResult result = Layout("ab", 0.0f, c.align, box);
        ASSERT_EQ(result.glyphs.size(), 2u);
        EXPECT_NEAR(result.glyphs[0].pen.x, c.firstPen, 0.01f);
    }
}

TEST_F(TextLayoutTest, MeasureTextGrowsWithTextAndWrapsToTheWidth) {
    const glm::vec2 one = MeasureText("Hangar", 24.0f);
    const glm::vec2 two = MeasureText("Hangar 24", 24.0f);
    const glm::vec2 bold = MeasureText("Hangar 24", 24.0f, FontStyle::Bold);
    EXPECT_GT(one.x, 0.0f);
    EXPECT_GT(two.x, one.x);
    EXPECT_GT(bold.x, two.x);
    EXPECT_EQ(two.y, one.y);
    // Wide enough for "Hangar" but not for "Hangar 24", so the text breaks at the space and
    // becomes twice as high.
    const glm::vec2 wrapped = MeasureText("Hangar 24", 24.0f, FontStyle::Regular, one.x + 1.0f);
    EXPECT_LE(wrapped.x, one.x + 1.0f);
    EXPECT_NEAR(wrapped.y, one.y * 2.0f, 0.5f);
    EXPECT_EQ(MeasureText("", 24.0f).x, 0.0f);
}

TEST(TextUtf8, DecodesValidSequencesAndReplacesBrokenOnes) {
    // Valid bytes join their payload bits: C3 A9 gives (3 << 6) | 0x29 = 0xE9. In broken input
    // each bad byte becomes its own U+FFFD, so the three bytes of a surrogate give three. "\x80"
    // and "A" are separate literals because A is a hex digit and would otherwise be read as part
    // of the escape.
    const struct {
        const char* name;
        std::string bytes;
        std::vector<uint32_t> codepoints;
    } cases[] = {
        {"ascii", "Ab", {'A', 'b'}},
        {"two bytes", "\xC3\xA9", {0xE9}},
        {"three bytes", "\xE2\x9C\x93", {0x2713}},
        {"four bytes", "\xF0\x9F\x9B\xA9", {0x1F6E9}},
        {"lone continuation",
         "\x80"
         "A",
         {0xFFFD, 'A'}},
        {"cut short", "A\xE2\x9C", {'A', 0xFFFD, 0xFFFD}},
        {"overlong slash", "\xC0\xAF", {0xFFFD, 0xFFFD}},
        {"surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
        {"past the last codepoint", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextLayout::DecodeUtf8(c.bytes), c.codepoints) << c.name;
}

TEST(FontLibraryTest, AMissingFontIsAClearErrorThatSaysWhatToInstall) {
    // Created before the library so that it is already listening when the failed load is logged.
    LogCapture log;
    const FontLibrary fonts({(std::filesystem::temp_directory_path() / "h24-no-fonts-here").string()});
    EXPECT_FALSE(fonts.Loaded());
    EXPECT_EQ(fonts.Get(FontStyle::Bold), nullptr);
    EXPECT_NE(fonts.Error().find("DejaVuSans.ttf"), std::string::npos) << fonts.Error();
    EXPECT_NE(fonts.Error().find("fonts-dejavu-core"), std::string::npos) << fonts.Error();
    EXPECT_NE(fonts.Error().find("H24_FONT_DIR"), std::string::npos) << fonts.Error();
    EXPECT_TRUE(log.Contains(fonts.Error()));
}

TEST(FontLibraryTest, DamagedFontFilesAreRefusedNotRead) {
    const Font* real = FontLibrary::Shared().Get(FontStyle::Regular);
    if (!real) GTEST_SKIP() << FontLibrary::Shared().Error();
    std::ifstream file(real->Name(), std::ios::binary);
    const std::vector<uint8_t> whole((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    // Fatal, because the cases below copy up to begin() + 4096 and would run past the end of a
    // shorter file.
    ASSERT_GT(whole.size(), 4096u);
    // A TrueType file starts with a 12-byte header and 16-byte table records, so 40 bytes end
    // inside the second record (28 to 44).
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"a few bytes", {0x00, 0x01, 0x00}},
        {"not a font", std::vector<uint8_t>(2000, 0x41)},
        {"cut after the table directory", std::vector<uint8_t>(whole.begin(), whole.begin() + 4096)},
        {"directory cut short", std::vector<uint8_t>(whole.begin(), whole.begin() + 40)},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(Font::LoadBytes(c.bytes, c.name, &error), nullptr) << c.name;
        EXPECT_NE(error.find(c.name), std::string::npos) << error;
    }
    std::string error;
    // The undamaged bytes must load, which shows that the refusals above come from the damage.
    EXPECT_NE(Font::LoadBytes(whole, "whole", &error), nullptr) << error;
    EXPECT_EQ(Font::LoadFile("no/such/font.ttf", &error), nullptr);
    EXPECT_NE(error.find("no/such/font.ttf"), std::string::npos);
}
}  // namespace
