#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <optional>

#include "engine/render/DriverAllocationsIgnored.h"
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

// A phone's 1080p screen on a software renderer without multisampling has no depth buffer of its own:
// the world goes through its target at every scale, so what is nearer still hides what lies behind it.
class DepthlessScreenRenderTest : public OffscreenRenderTest {
protected:
    // The driver keeps a few allocations for the process's life the first time it draws to a screen
    // without multisampling; they are not ours to report.
    static void SetUpTestSuite() {
        driverAllocations_.emplace();
        offscreen_ = OffscreenRenderer::Open({1920, 1080}, &openError_, 0);
    }
    static void TearDownTestSuite() {
        offscreen_.reset();
        driverAllocations_.reset();
    }
    static inline std::optional<DriverAllocationsIgnored> driverAllocations_;

    RenderFrame Frame(float worldScale) {
        RenderFrame frame;
        frame.viewportSize = Offscreen().Size();
        frame.worldScale = worldScale;
        frame.camera = RenderCamera::LookAt({0.0f, 20.0f, 0.1f}, {0.0f, 0.0f, 0.0f}, 40.0f);
        frame.sky = SkyDescription::Day();
        frame.sky.fogDensity = 0.0f;
        // Drawn near first: without a depth test the wide green slab below would cover the red box.
        frame.meshes.push_back({&box_, glm::mat4(1.0f), glm::vec4(1.0f, 0.2f, 0.2f, 1.0f)});
        frame.meshes.push_back(
            {&box_, glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, -4.0f, 0.0f}), {3.0f, 1.0f, 3.0f}),
             glm::vec4(0.2f, 1.0f, 0.2f, 1.0f)});
        frame.ui.AddRect({{0.0f, 100.0f}, {static_cast<float>(frame.viewportSize.x), 1.0f}},
                         glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
        return frame;
    }
    Mesh box_ = RenderTestScene::MakeBox({6.0f, 2.0f, 6.0f}, glm::vec4(1.0f));
};

TEST_F(DepthlessScreenRenderTest, TheNearerBoxHidesTheFartherAtEveryScale) {
    if (!Offscreen().renderer().SoftwareRasterizer()) GTEST_SKIP() << "a GPU's screen keeps its depth buffer";
    for (const float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        const Image image = Offscreen().RenderToImage(Frame(scale));
        Keep(image, "depthless_screen_" + std::to_string(static_cast<int>(scale * 100)));
        EXPECT_NEAR(Offscreen().renderer().LastStats().worldScale, scale, 0.01f);
        const glm::u8vec4 centre = image.Pixel(image.width / 2, image.height / 2);
        EXPECT_TRUE(centre.r > 150 && centre.g < 120) << "red box in the middle";
        const glm::u8vec4 beside = image.Pixel(image.width / 2 + image.height / 4, image.height / 2);
        EXPECT_TRUE(beside.g > 150 && beside.r < 120) << "green slab around it";
        EXPECT_EQ(image.Pixel(image.width / 2, 100), glm::u8vec4(0, 0, 255, 255)) << "the interface line";
    }
}

}  // namespace
