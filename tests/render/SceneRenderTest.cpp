#include <gtest/gtest.h>

#include "engine/render/RenderTestScene.h"
#include "tests/render/RenderTestSupport.h"

namespace {
class SceneRenderTest : public OffscreenRenderTest {};

TEST_F(SceneRenderTest, DayFrame) {
    RenderTestScene scene(Offscreen().Size());
    const Image image = Offscreen().RenderToImage(scene.Frame(SkyDescription::Day()));
    Keep(image, "scene_day");
}

TEST_F(SceneRenderTest, NightFrame) {
    RenderTestScene scene(Offscreen().Size());
    const Image image = Offscreen().RenderToImage(scene.Frame(SkyDescription::Night()));
    Keep(image, "scene_night");
}
}  // namespace
