/*
 * Renders whole frames offscreen and judges them by measured colours and pixel counts, not by
 * comparison with stored pictures. The scene gives both the frame and the screen rectangles where
 * its parts should appear, so the tests sample where the layout says and stay independent of exact
 * coordinates. The helpers sort label pixels by colour and count stars, and the last test builds
 * its own frames aimed at the sun and the moon.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/RenderTestScene.h"
#include "tests/render/RenderTestSupport.h"

namespace {
struct PixelCounts {
    int white = 0;   // every channel above 0.85: the label's ink
    int blend = 0;   // between the button and the ink: anti-aliased glyph edges
    int button = 0;  // the button's own blue
    float inkCenterX = 0.0f;
};

// Each pixel falls in the first class that fits, or in none, so the three counts need not add up
// to the area. A blend pixel keeps the button's strong blue while its red has risen part of the
// way to white. Red from 0.8 to 0.85 is left uncounted, as a gap between edge and ink.
PixelCounts CountLabelPixels(const Image& image, const UiRect& rect, const glm::vec4& buttonColor) {
    PixelCounts counts;
    float inkX = 0.0f;
    for (int y = static_cast<int>(rect.position.y); y < static_cast<int>(rect.position.y + rect.size.y);
         ++y) {
        for (int x = static_cast<int>(rect.position.x); x < static_cast<int>(rect.position.x + rect.size.x);
             ++x) {
            const glm::vec3 c = glm::vec3(image.Pixel(x, y)) / 255.0f;
            const float fromButton = glm::length(c - glm::vec3(buttonColor));
            if (std::min({c.r, c.g, c.b}) > 0.85f) {
                ++counts.white;
                inkX += static_cast<float>(x);
            } else if (fromButton < 0.08f) {
                ++counts.button;
            } else if (c.b > 0.9f && c.r > buttonColor.r + 0.15f && c.r < 0.8f) {
                ++counts.blend;
            }
        }
    }
    // With no white pixels the centre stays 0 instead of dividing by zero, and the caller's check
    // on the white count reports the cause.
    counts.inkCenterX = counts.white > 0 ? inkX / static_cast<float>(counts.white) : 0.0f;
    return counts;
}

// Pixels of a region much brighter than the night sky behind them: stars.
int CountBrightSpecks(const Image& image, const UiRect& region) {
    int specks = 0;
    for (int y = static_cast<int>(region.position.y); y < static_cast<int>(region.position.y + region.size.y);
         ++y) {
        for (int x = static_cast<int>(region.position.x);
             x < static_cast<int>(region.position.x + region.size.x); ++x) {
            const float here = Luminance(glm::vec4(image.Pixel(x, y)) / 255.0f);
            // The 9 by 9 block is centred on the pixel and includes it. A single pixel 0.5
            // brighter than its surroundings raises the mean by only 0.5 / 81, about 0.006, so it
            // still stands out, while a smooth gradient does not.
            const float around = Luminance(image.MeanColor(x - 4, y - 4, 9, 9));
            if (here > around + 0.12f) ++specks;
        }
    }
    return specks;
}

class SceneRenderTest : public OffscreenRenderTest {
protected:
    Image Render(const SkyDescription& sky, const std::string& keepAs) {
        const Image image = Offscreen().RenderToImage(scene_.Frame(sky));
        Keep(image, keepAs);
        return image;
    }
    RenderTestScene scene_{Offscreen().Size()};
};

TEST_F(SceneRenderTest, DayFrameShowsSkyAtTheTopTheMeshInTheMiddleAndALabelledButton) {
    const Image image = Render(SkyDescription::Day(), "scene_day");
    const SkyDescription day = SkyDescription::Day();

    const UiRect band = scene_.SkyBand();
    const glm::vec4 sky = image.MeanColor(band.position.x, band.position.y, band.size.x, band.size.y);
    // Between the horizon and the zenith colours, channel by channel.
    for (int channel = 0; channel < 3; ++channel) {
        // Either colour may be the brighter one in a given channel, hence min and max. The slack
        // of 0.03 is about 8 steps of 255.
        EXPECT_GE(sky[channel], std::min(day.zenithColor[channel], day.horizonColor[channel]) - 0.03f)
            << channel;
        EXPECT_LE(sky[channel], std::max(day.zenithColor[channel], day.horizonColor[channel]) + 0.03f)
            << channel;
    }

    const UiRect box = scene_.BoxScreenRect();
    EXPECT_NEAR(box.Center().x, image.width * 0.5f, 2.0f);
    const glm::vec4 boxColor = image.MeanColor(box.position.x, box.position.y, box.size.x, box.size.y);
    EXPECT_GT(boxColor.r, 0.6f);
    // The order of the channels, red over green over blue, tells the box from the blue button even
    // when lighting changes its brightness.
    EXPECT_GT(boxColor.r, boxColor.g + 0.2f);
    EXPECT_GT(boxColor.g, boxColor.b);

    const UiRect label = scene_.ButtonLabelRect();
    const PixelCounts counts = CountLabelPixels(image, label, scene_.ButtonColor());
    // The limits scale with the label. One of 100 by 20 pixels has an area of 2000 and needs more
    // than 100 white pixels and more than 1000 of the button's colour.
    const int area = static_cast<int>(label.size.x * label.size.y);
    EXPECT_GT(counts.white, area / 20) << "the label's glyphs are drawn";
    EXPECT_GT(counts.button, area / 2) << "on the button's colour";
    EXPECT_GT(counts.blend, counts.white / 10) << "with smooth glyph edges";
    // The mean x of the ink shows the alignment: text pushed to one side moves it away from the
    // label's middle by more than the 8% of the width allowed.
    EXPECT_NEAR(counts.inkCenterX, label.Center().x, label.size.x * 0.08f) << "centred";

    // Just outside the rounded corner the scene shows, not the button.
    const UiRect button = scene_.ButtonRect();
    const glm::vec3 corner = glm::vec3(image.Pixel(button.position.x + 2, button.position.y + 2)) / 255.0f;
    EXPECT_GT(glm::length(corner - glm::vec3(scene_.ButtonColor())), 0.2f);
}

TEST_F(SceneRenderTest, NightIsDarkerAtTheTopAndHasStarsWhereTheDayHasNone) {
    const Image day = Render(SkyDescription::Day(), "scene_day");
    const Image night = Render(SkyDescription::Night(), "scene_night");
    const UiRect band = scene_.SkyBand();
    const float dayTop = Luminance(day.MeanColor(band.position.x, band.position.y, band.size.x, band.size.y));
    const float nightTop =
        Luminance(night.MeanColor(band.position.x, band.position.y, band.size.x, band.size.y));
    EXPECT_LT(nightTop, dayTop * 0.3f);

    // At 640 by 360 this spans x 192 to 448 and y 7 to 64. The top margin leaves room for the four
    // extra rows that the star count averages above each pixel.
    const UiRect upperSky{{day.width * 0.3f, day.height * 0.02f}, {day.width * 0.4f, day.height * 0.16f}};
    EXPECT_GE(CountBrightSpecks(night, upperSky), 3);
    // The day count must be exactly zero, which also shows that the threshold does not take the
    // plain sky gradient for stars.
    EXPECT_EQ(CountBrightSpecks(day, upperSky), 0);

    // The interface is the same by day and by night.
    const UiRect label = scene_.ButtonLabelRect();
    // The counts must match exactly, so sky showing through the ink and pushing even one pixel
    // across the white threshold fails.
    EXPECT_EQ(CountLabelPixels(day, label, scene_.ButtonColor()).white,
              CountLabelPixels(night, label, scene_.ButtonColor()).white);
}

struct BodyCase {
    const char* name;
    SkyDescription sky;
    glm::vec3 disc;  // at least this bright in the middle
};

TEST_F(SceneRenderTest, TheSunAndTheMoonAreDiscsInAGlowThatFadesWithoutASeam) {
    SkyDescription night = SkyDescription::Night();
    night.starBrightness = 0.0f;  // specks would hide a seam
    const BodyCase cases[] = {{"sun", SkyDescription::Day(), {0.97f, 0.96f, 0.9f}},
                              {"moon", night, {0.8f, 0.8f, 0.85f}}};
    for (const BodyCase& c : cases) {
        RenderFrame frame;
        frame.viewportSize = Offscreen().Size();
        frame.sky = c.sky;
        // The eye sits at the origin and looks along the body's direction, which puts the disc in
        // the exact middle of the picture.
        frame.camera = RenderCamera::LookAt({0.0f, 0.0f, 0.0f}, c.sky.bodyDirection * 100.0f, 90.0f);
        const Image image = Offscreen().RenderToImage(frame);
        Keep(image, std::string("sky_") + c.name);
        const int cx = image.width / 2, cy = image.height / 2;
        const glm::vec4 middle = image.MeanColor(cx - 1, cy - 1, 3, 3);
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_GE(middle[channel], c.disc[channel]) << c.name << " channel " << channel;

        // Along the row through the disc: a 90 degree field of view puts tan(angle) * half the height
        // pixels from the middle.
        const float pixelsPerTangent = image.height / 2.0f;
        // Turns an angle from the disc's centre into a column to its right. In a 640 by 360
        // picture 45 degrees has a tangent of 1, so it lands 180 pixels from the middle, near x =
        // 500.
        auto at = [&](float degrees) {
            return cx + static_cast<int>(std::tan(glm::radians(degrees)) * pixelsPerTangent);
        };
        const float close = Luminance(image.MeanColor(at(c.sky.bodyRadiusDegrees + 1.5f), cy - 1, 2, 3));
        const float far = Luminance(image.MeanColor(at(45.0f), cy - 1, 2, 3));
        EXPECT_GT(close, far + 0.05f) << c.name << ": a glow around the disc";
        int steepest = 0, where = 0;
        // Starts 6 degrees outside the disc so that its own sharp edge is not taken for a seam,
        // and stops one short of the last column because each step also reads x + 1.
        for (int x = at(c.sky.bodyRadiusDegrees + 6.0f); x + 1 < image.width; ++x) {
            // Widened to signed integers before subtracting: in bytes, 10 - 12 would wrap to 254
            // and look like a huge step.
            const glm::ivec3 a(image.Pixel(x, cy)), b(image.Pixel(x + 1, cy));
            const glm::ivec3 d = glm::abs(a - b);
            // The worst channel counts, so a seam in one colour is not averaged away by the other
            // two.
            const int step = std::max({d.r, d.g, d.b});
            if (step > steepest) steepest = step, where = x;
        }
        EXPECT_LE(steepest, 3) << c.name << ": the glow fades smoothly into the sky, steepest at x " << where;
    }
}
}  // namespace
