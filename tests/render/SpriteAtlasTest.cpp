/*
 * Checks the sprite names and the atlas picture, which is drawn in memory and needs no GL context.
 * Shapes are tested by probing single points, given relative to the sprite's own square, which one
 * helper turns into atlas pixels through the same UV rectangles the atlas hands out. An error in
 * either the drawing or the rectangles therefore shows up as a wrong alpha.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteAtlas.h"
#include "tests/render/RenderTestSupport.h"

namespace {
glm::ivec2 CellPixel(SpriteId sprite, glm::vec2 unit) {
    // unit: -1..1 across the sprite's drawn square.
    const glm::vec4 uv = SpriteAtlas::UvRect(sprite);
    const glm::vec2 size(SpriteAtlas::kCellSize * SpriteAtlas::kColumns,
                         SpriteAtlas::kCellSize * SpriteAtlas::kRows);
    // Moves -1..1 to 0..1, blends between the rectangle's two corners and scales to pixels. A unit
    // x of 0.8 becomes 0.9, nine tenths of the way across the cell.
    const glm::vec2 at = glm::mix(glm::vec2(uv.x, uv.y), glm::vec2(uv.z, uv.w), unit * 0.5f + 0.5f) * size;
    return glm::ivec2(at);
}

TEST(SpriteAtlas, NamesRoundTripAndUnknownNamesAreEmpty) {
    // Going through the whole enum catches a new sprite without a usable name, and two sprites
    // sharing one, since a name can lead back to only one id.
    for (int i = 0; i < static_cast<int>(SpriteId::Count); ++i) {
        const auto id = static_cast<SpriteId>(i);
        EXPECT_EQ(SpriteFromName(SpriteName(id)), id) << SpriteName(id);
    }
    EXPECT_EQ(SpriteFromName("padlock"), SpriteId::Padlock);
    EXPECT_EQ(SpriteFromName("Padlock"), std::nullopt);
    EXPECT_EQ(SpriteFromName(""), std::nullopt);
    EXPECT_STREQ(SpriteName(SpriteId::Count), "unknown");
}

TEST(SpriteAtlas, ShapesAreWhereTheirPictureSaysAndTheCoinIsGold) {
    const Image atlas = SpriteAtlas::Draw();
    OffscreenRenderTest::Keep(atlas, "sprite_atlas");
    struct Probe {
        SpriteId sprite;
        glm::vec2 unit;
        bool opaque;
    };
    // Apart from Home, each sprite here has both a solid and a clear point, so neither a filled
    // cell nor an empty one can pass.
    const Probe probes[] = {
        {SpriteId::Circle, {0.0f, 0.0f}, true},       {SpriteId::Circle, {0.97f, 0.97f}, false},
        {SpriteId::Ring, {0.0f, 0.0f}, false},        {SpriteId::Ring, {0.8f, 0.0f}, true},
        {SpriteId::RoundedPanel, {0.9f, 0.0f}, true}, {SpriteId::RoundedPanel, {0.93f, 0.93f}, false},
        {SpriteId::Play, {-0.3f, 0.0f}, true},        {SpriteId::Play, {-0.3f, -0.85f}, false},
        {SpriteId::Pause, {0.0f, 0.0f}, false},       {SpriteId::Pause, {0.34f, 0.0f}, true},
        {SpriteId::Gear, {0.0f, 0.0f}, false},        {SpriteId::Gear, {0.5f, 0.0f}, true},
        {SpriteId::Arrow, {0.7f, 0.0f}, true},        {SpriteId::Arrow, {-0.7f, 0.5f}, false},
        {SpriteId::Padlock, {0.0f, 0.24f}, false},    {SpriteId::Padlock, {0.5f, 0.5f}, true},
        {SpriteId::Padlock, {0.0f, -0.62f}, true},    {SpriteId::Cross, {0.0f, 0.0f}, true},
        {SpriteId::Cross, {0.0f, 0.6f}, false},       {SpriteId::Plane, {0.0f, 0.0f}, true},
        {SpriteId::Plane, {0.6f, -0.6f}, false},      {SpriteId::Home, {0.0f, 0.62f}, false},
    };
    for (const Probe& probe : probes) {
        const glm::ivec2 at = CellPixel(probe.sprite, probe.unit);
        const int alpha = atlas.Pixel(at.x, at.y).a;
        if (probe.opaque) {
            // The gap between 15 and 240 means a probe on a half-covered edge pixel fails either
            // way, so points must lie well inside or outside the shape.
            EXPECT_GT(alpha, 240) << SpriteName(probe.sprite) << " at " << probe.unit.x << ","
                                  << probe.unit.y;
        } else {
            EXPECT_LT(alpha, 15) << SpriteName(probe.sprite) << " at " << probe.unit.x << "," << probe.unit.y;
        }
    }
    const glm::ivec2 coin = CellPixel(SpriteId::Coin, {0.0f, 0.8f});
    const glm::u8vec4 gold = atlas.Pixel(coin.x, coin.y);
    EXPECT_GT(gold.r, 200);
    EXPECT_GT(gold.r, gold.b + 120);
    // Premultiplied: no channel brighter than its alpha, so edges blend without dark or light fringes.
    for (size_t i = 0; i < atlas.rgba.size(); i += 4) {
        // Half-transparent white must be stored as 128, 128, 128, 128; with colour left at 255 it
        // fails. The assert stops at the first bad pixel and prints its index.
        ASSERT_LE(std::max({atlas.rgba[i], atlas.rgba[i + 1], atlas.rgba[i + 2]}), atlas.rgba[i + 3])
            << i / 4;
    }
}
}  // namespace
