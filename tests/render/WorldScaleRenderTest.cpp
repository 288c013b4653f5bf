#include <gtest/gtest.h>

#include "engine/render/RenderTestScene.h"
#include "tests/render/RenderTestSupport.h"

namespace {

// The world drawn at a share of the screen's pixels and stretched over it: the same picture, coarser,
// with the interface over it still drawn at every pixel.
class WorldScaleRenderTest : public OffscreenRenderTest {
protected:
    RenderFrame Frame(float worldScale) {
        RenderFrame frame;
        frame.viewportSize = Offscreen().Size();
        frame.worldScale = worldScale;
        frame.camera = RenderCamera::LookAt({0.0f, 20.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 40.0f);
        frame.sky = SkyDescription::Day();
        frame.sky.fogDensity = 0.0f;
        frame.meshes.push_back({&box_, glm::mat4(1.0f), glm::vec4(1.0f, 0.2f, 0.2f, 1.0f)});
        // A one-pixel line of the interface across the middle, which a stretched interface would blur.
        frame.ui.AddRect({{0.0f, 100.0f}, {static_cast<float>(frame.viewportSize.x), 1.0f}},
                         glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
        return frame;
    }
    // Columns of the middle row that show the red box.
    static int RedColumns(const Image& image) {
        int count = 0;
        for (int x = 0; x < image.width; ++x) {
            const glm::u8vec4 p = image.Pixel(x, image.height / 2);
            count += p.r > 150 && p.g < 120 && p.b < 120;
        }
        return count;
    }
    Mesh box_ = RenderTestScene::MakeBox({6.0f, 2.0f, 6.0f}, glm::vec4(1.0f));
};

TEST_F(WorldScaleRenderTest, TheWorldKeepsItsPlaceAndSizeWhileTheInterfaceKeepsEveryPixel) {
    const Image full = Offscreen().RenderToImage(Frame(1.0f));
    EXPECT_EQ(Offscreen().renderer().LastStats().worldScale, 1.0f);
    for (const float scale : {0.75f, 0.5f}) {
        SCOPED_TRACE(scale);
        const Image reduced = Offscreen().RenderToImage(Frame(scale));
        Keep(reduced, "world_scale_" + std::to_string(static_cast<int>(scale * 100)));
        EXPECT_NEAR(Offscreen().renderer().LastStats().worldScale, scale, 0.01f);
        EXPECT_GT(RedColumns(full), 40);
        EXPECT_NEAR(RedColumns(reduced), RedColumns(full), 4) << "the box is as wide, in the same place";
        EXPECT_NEAR(reduced.MeanColor(4, 4, 20, 20).b, full.MeanColor(4, 4, 20, 20).b, 0.03f)
            << "the sky reaches the corners";
        // The interface line is one pixel tall at any scale: the rows beside it show the world.
        const int mid = reduced.width / 2;
        EXPECT_EQ(reduced.Pixel(mid, 100), full.Pixel(mid, 100));
        EXPECT_LT(reduced.Pixel(mid, 99).b, 250);
        EXPECT_LT(reduced.Pixel(mid, 101).b, 250);
    }
}

}  // namespace
