#include <gtest/gtest.h>

#include "engine/render/MipChain.h"

// The levels a GL texture needs to be complete, each the box average of the one above; an odd side
// repeats its edge pixels rather than reading past them.
TEST(MipChain, HalvesDownToOnePixelAveragingEachBlock) {
    Image base(5, 2);
    for (int x = 0; x < 5; ++x) {
        base.SetPixel(x, 0, {static_cast<uint8_t>(40 * x), 0, 255, 255});
        base.SetPixel(x, 1, {static_cast<uint8_t>(40 * x), 100, 255, 0});
    }
    const std::vector<Image> levels = MipChain(base);
    ASSERT_EQ(levels.size(), 3u);  // 5x2, 2x1, 1x1
    EXPECT_EQ(levels[1].width, 2);
    EXPECT_EQ(levels[1].height, 1);
    EXPECT_EQ(levels[2].width, 1);
    EXPECT_EQ(levels[2].height, 1);
    EXPECT_EQ(levels[1].Pixel(0, 0), glm::u8vec4(20, 50, 255, 128));  // pixels 0 and 1 of both rows
    EXPECT_EQ(levels[1].Pixel(1, 0), glm::u8vec4(100, 50, 255, 128));
    EXPECT_TRUE(MipChain(Image()).empty());
}
