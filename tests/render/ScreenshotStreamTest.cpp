#include <gtest/gtest.h>

#include <cstring>

#include <stb/stb_image.h>

#include "engine/render/RenderTestScene.h"
#include "tests/engine/PrefsTestSupport.h"
#include "tests/render/RenderTestSupport.h"

namespace {

class ScreenshotStreamTest : public OffscreenRenderTest {};

// The frame saved a strip at a time (the last strip short: 360 rows) reads back as the whole frame
// read at once: same pixels, top row first, opaque.
TEST_F(ScreenshotStreamTest, TheSavedFrameIsThePictureOnScreen) {
    const RenderTestScene scene(Offscreen().Size());
    Offscreen().Render(scene.Frame(SkyDescription::Day()));
    const Image whole = Screenshot::Capture(Offscreen().Size());
    TempFolder folder;
    std::string error;
    ASSERT_TRUE(Screenshot::SaveFramebuffer(Offscreen().Size(), folder / "shot.png", &error)) << error;

    int width = 0, height = 0, channels = 0;
    stbi_uc* read = stbi_load((folder / "shot.png").c_str(), &width, &height, &channels, 4);
    ASSERT_TRUE(read) << stbi_failure_reason();
    EXPECT_EQ(width, whole.width);
    EXPECT_EQ(height, whole.height);
    EXPECT_EQ(std::memcmp(read, whole.rgba.data(), whole.rgba.size()), 0);
    stbi_image_free(read);

    EXPECT_FALSE(Screenshot::SaveFramebuffer(Offscreen().Size(), "/dev/full", &error));
    EXPECT_EQ(error, "cannot write /dev/full: No space left on device");
}

}  // namespace
