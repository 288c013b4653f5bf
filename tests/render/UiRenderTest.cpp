/*
 * Renders small interface draw lists offscreen and checks the result by reading pixels back. Each
 * test fills a UiDrawList, passes it to Draw, which wraps it in a frame without a camera, and then
 * samples points whose colour follows from the shapes' geometry. Coordinates are pixels with y
 * growing downwards, and the tests count on an image of 640 x 360. Besides shapes, clips and text,
 * they cover paint order, the number of draw calls and recovery from a full glyph atlas.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/render/RenderTestSupport.h"

namespace {
// Interface-only frames: no camera, a black clear colour, white shapes.
class UiRenderTest : public OffscreenRenderTest {
protected:
    Image Draw(const UiDrawList& ui, const glm::vec3& clear = glm::vec3(0.0f)) {
        RenderFrame frame;
        frame.viewportSize = Offscreen().Size();
        frame.clearColor = clear;
        frame.ui = ui;
        return Offscreen().RenderToImage(frame);
    }
    // Lit and Dark read the red channel alone, so they suit white on black. Values from 30 to 200
    // are neither, so a half-covered edge pixel fails both checks; sample points belong well
    // inside or outside a shape.
    static bool Lit(const Image& image, int x, int y) { return image.Pixel(x, y).r > 200; }
    static bool Dark(const Image& image, int x, int y) { return image.Pixel(x, y).r < 30; }
};

// One fill setting with points that must be white and points that must stay black. A vertical
// quarter of the 200-pixel image is 50 rows, y 230..280 from the bottom, so (200, 270) is lit and
// (200, 200) is dark. Inverting starts the fill from the opposite side, or turns a radial fill the
// other way.
struct FillCase {
    const char* name;
    FillMethod method;
    // Values above 1 count as 1, and 0 draws nothing.
    float amount;
    bool inverted;
    std::vector<glm::ivec2> lit;
    std::vector<glm::ivec2> dark;
};

// The image covers x 100..300, y 80..280 (centre 200, 180).
const FillCase kFillCases[] = {
    {"horizontal half", FillMethod::Horizontal, 0.5f, false, {{150, 180}}, {{250, 180}}},
    {"horizontal half from the right", FillMethod::Horizontal, 0.5f, true, {{250, 180}}, {{150, 180}}},
    {"vertical quarter from the bottom",
     FillMethod::Vertical,
     0.25f,
     false,
     {{200, 270}},
     {{200, 200}, {200, 90}}},
    {"vertical quarter from the top", FillMethod::Vertical, 0.25f, true, {{200, 90}}, {{200, 270}}},
    {"radial quarter clockwise from twelve",
     FillMethod::Radial,
     0.25f,
     false,
     {{260, 120}},
     {{140, 120}, {260, 240}, {140, 240}}},
    {"radial quarter anticlockwise", FillMethod::Radial, 0.25f, true, {{140, 120}}, {{260, 120}, {260, 240}}},
    {"radial three quarters",
     FillMethod::Radial,
     0.75f,
     false,
     {{260, 120}, {260, 240}, {140, 240}},
     {{140, 120}}},
    {"empty", FillMethod::Horizontal, 0.0f, false, {}, {{110, 180}, {200, 180}}},
    {"full", FillMethod::Radial, 1.0f, false, {{110, 90}, {290, 270}, {140, 120}}, {}},
    {"amount above one is full", FillMethod::Vertical, 3.0f, false, {{200, 90}, {200, 270}}, {}},
};

TEST_F(UiRenderTest, FilledImagesShowTheirAmountFromTheirOrigin) {
    for (const FillCase& c : kFillCases) {
        UiDrawList ui;
        // With SpriteId::None the image is a plain white rectangle, so the fill alone decides
        // which pixels are lit.
        UiCommand& image = ui.AddImage({{100, 80}, {200, 200}}, SpriteId::None);
        image.fill = c.method;
        image.fillAmount = c.amount;
        image.fillInverted = c.inverted;
        const Image frame = Draw(ui);
        for (const glm::ivec2& p : c.lit)
            EXPECT_TRUE(Lit(frame, p.x, p.y)) << c.name << " at " << p.x << "," << p.y;
        for (const glm::ivec2& p : c.dark) {
            EXPECT_TRUE(Dark(frame, p.x, p.y)) << c.name << " at " << p.x << "," << p.y;
        }
    }
}

TEST_F(UiRenderTest, RoundedRectsCutTheirCornersAndKeepStraightEdgesCrisp) {
    UiDrawList ui;
    ui.AddRect({{100, 100}, {200, 100}}, glm::vec4(1.0f), 40.0f);
    ui.AddRect({{350, 100}, {100, 100}}, glm::vec4(1.0f));
    const Image frame = Draw(ui);
    // With radius 40 the corner's arc is centred on (140, 140). This pixel is about 54 away from
    // it, so it lies outside the curve.
    EXPECT_TRUE(Dark(frame, 102, 102)) << "rounded corner";
    EXPECT_TRUE(Lit(frame, 200, 150));
    EXPECT_TRUE(Lit(frame, 200, 100)) << "top edge, away from the corners";
    EXPECT_TRUE(Lit(frame, 350, 100)) << "a square corner is filled to the pixel";
    // The square covers x 350..449 and y 100..199: the far edge is exclusive, so 449 is its last
    // column and 450 is already background.
    EXPECT_TRUE(Lit(frame, 449, 199));
    EXPECT_TRUE(Dark(frame, 450, 150)) << "and nothing bleeds past it";
    EXPECT_TRUE(Dark(frame, 349, 150));
}

TEST_F(UiRenderTest, ClipsHideWhatIsOutsideThemAndNestedClipsIntersect) {
    UiDrawList ui;
    ui.PushClip({{0, 0}, {320, 360}});
    ui.AddRect({{100, 20}, {440, 40}}, glm::vec4(1.0f));
    // The outer clip ends at x 320 and this one starts at 200, so the second bar shows in x
    // 200..320 only. Each rect is cut by the clips in force when it was added, which is why the
    // bars come between the pushes and pops.
    ui.PushClip({{200, 0}, {440, 360}});
    ui.AddRect({{100, 100}, {440, 40}}, glm::vec4(1.0f));
    ui.PopClip();
    ui.PopClip();
    ui.PopClip();  // one too many: ignored
    ui.AddRect({{100, 200}, {440, 40}}, glm::vec4(1.0f));
    const Image frame = Draw(ui);
    EXPECT_TRUE(Lit(frame, 150, 40));
    EXPECT_TRUE(Dark(frame, 400, 40));
    EXPECT_TRUE(Dark(frame, 150, 120)) << "outside the inner clip";
    EXPECT_TRUE(Lit(frame, 250, 120)) << "inside both";
    EXPECT_TRUE(Dark(frame, 400, 120)) << "outside the outer clip";
    EXPECT_TRUE(Lit(frame, 150, 220));
    EXPECT_TRUE(Lit(frame, 400, 220)) << "no clip after the pops";
}

// Commands of one kind may be merged into one draw only if that doesn't change what overlaps what.
// Here the badge must not be drawn together with the panel, or the dot would cover it.
TEST_F(UiRenderTest, LaterCommandsStayOnTopWhenKindsInterleave) {
    UiDrawList ui;
    ui.AddRect({{100, 100}, {200, 160}}, {1.0f, 0.0f, 0.0f, 1.0f});                     // a red panel
    ui.AddImage({{150, 130}, {100, 100}}, SpriteId::Circle, {0.0f, 1.0f, 0.0f, 1.0f});  // a green dot on it
    ui.AddRect({{180, 160}, {40, 40}}, {0.0f, 0.0f, 1.0f, 1.0f});  // a blue badge on that
    ui.AddImage({{400, 100}, {40, 40}}, SpriteId::Circle);         // elsewhere: may join the dot's draw
    const Image frame = Draw(ui);
    // (200, 180) lies in all three shapes, (200, 140) in the dot and panel but above the badge,
    // and (110, 250) in the panel alone.
    EXPECT_GT(frame.Pixel(200, 180).b, 200) << "the badge over the dot";
    EXPECT_LT(frame.Pixel(200, 180).g, 30);
    EXPECT_GT(frame.Pixel(200, 140).g, 200) << "the dot over the panel";
    EXPECT_LT(frame.Pixel(200, 140).r, 30);
    EXPECT_GT(frame.Pixel(110, 250).r, 200) << "the panel around it";
    EXPECT_GT(frame.Pixel(420, 120).g, 200) << "the dot elsewhere";
}

TEST_F(UiRenderTest, PanelsAndLabelsSideBySideTakeADrawCallPerKind) {
    UiDrawList ui;
    for (int i = 0; i < 8; ++i) {
        // A grid of four columns and two rows; i / 4 is meant as integer division. For i = 5 the
        // panel starts at (170, 100). Panels are 140 x 40 on a 150 x 60 step, so they never touch
        // and their parts can be grouped by kind.
        const glm::vec2 at(20.0f + (i % 4) * 150.0f, 40.0f + (i / 4) * 60.0f);
        ui.AddRect({at, {140, 40}}, {0.1f, 0.1f, 0.2f, 0.8f}, 12.0f);
        ui.AddImage({at + glm::vec2(6, 6), {28, 28}}, SpriteId::Coin);
        ui.AddText({at + glm::vec2(40, 0), {100, 40}}, std::to_string(i * 100), 18.0f, glm::vec4(1.0f),
                   TextAlign::Left, TextVerticalAlign::Middle);
    }
    const Image frame = Draw(ui);
    // 24 commands end up as three draws: panels, sprites and text. The stats describe the latest
    // frame, so read them before drawing another.
    EXPECT_EQ(Offscreen().renderer().LastStats().drawCalls, 3);
    int ink = 0;
    for (int y = 40; y < 80; ++y) {
        // This area is the first label's box. Its panel is far too dark to pass 200 and the coin
        // ends at x 54, so the pixels counted are text.
        for (int x = 60; x < 160; ++x)
            ink += frame.Pixel(x, y).r > 200 ? 1 : 0;
    }
    EXPECT_GT(ink, 20) << "the first label, over its panel";
}

TEST_F(UiRenderTest, RotationTurnsImagesAroundTheirCentre) {
    UiDrawList ui;
    // The bar is centred on (200, 180), so a quarter turn moves it to x 190..210, y 80..280. The
    // result is the same in both directions, so this doesn't pin down which way a positive angle
    // turns.
    ui.AddImage({{100, 170}, {200, 20}}, SpriteId::None).rotationRadians = 3.14159265f / 2.0f;
    const Image frame = Draw(ui);
    EXPECT_TRUE(Lit(frame, 200, 110));
    EXPECT_TRUE(Dark(frame, 280, 180));
}

TEST_F(UiRenderTest, WithoutACameraTheClearColourIsBehindTheInterface) {
    UiDrawList ui;
    ui.AddImage({{10, 10}, {64, 64}}, SpriteId::Circle, {1.0f, 0.0f, 0.0f, 1.0f});
    const Image frame = Draw(ui, {0.2f, 0.4f, 0.6f});
    // The clear colour reaches the image without a gamma change: 0.4 * 255 = 102 and 0.6 * 255 =
    // 153.
    EXPECT_NEAR(frame.Pixel(600, 300).g, 102, 2);
    EXPECT_NEAR(frame.Pixel(600, 300).b, 153, 2);
    EXPECT_GT(frame.Pixel(42, 42).r, 240) << "the tinted circle";
    EXPECT_LT(frame.Pixel(42, 42).g, 20);
    EXPECT_NEAR(frame.Pixel(11, 11).b, 153, 2) << "outside the circle's round edge";
}

TEST_F(UiRenderTest, WrappedTextStaysInItsBoxOnSeveralLines) {
    UiDrawList ui;
    UiCommand& text = ui.AddText({{100, 50}, {160, 300}}, "Land the plane on the runway before sunset", 20.0f,
                                 glm::vec4(1.0f));
    text.wrap = true;
    ui.AddText({{400, 50}, {200, 40}}, "invisible", 20.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    const Image frame = Draw(ui);
    int lines = 0, inkOutside = 0, inkFaded = 0;
    bool previousRowHadInk = false;
    // Counts a text line whenever a row with ink follows one without. This needs at least one
    // empty row between lines and none inside a line. Ink left of x 400 but outside the box is
    // overflow; from 400 on it could only come from the transparent text.
    for (int y = 40; y < 360; ++y) {
        bool ink = false;
        for (int x = 0; x < 640; ++x) {
            if (frame.Pixel(x, y).r < 60) continue;
            if (x >= 100 && x < 260)
                ink = true;
            else if (x < 400)
                ++inkOutside;
            else
                ++inkFaded;
        }
        if (ink && !previousRowHadInk) ++lines;
        previousRowHadInk = ink;
    }
    EXPECT_EQ(lines, 3) << "Land the plane / on the runway / before sunset";
    EXPECT_EQ(inkOutside, 0);
    EXPECT_EQ(inkFaded, 0) << "fully transparent text draws nothing";
}

TEST_F(UiRenderTest, TextStillDrawsAfterAFrameThatFilledTheGlyphAtlas) {
    auto label = [](UiDrawList& ui) {
        ui.AddText({{20, 300}, {200, 40}}, "PLAY", 30.0f, glm::vec4(1.0f)).fontStyle = FontStyle::Bold;
    };
    // Averages the same rectangle the label is placed in, so the two must be changed together.
    auto ink = [](const Image& image) { return image.MeanColor(20, 300, 200, 40).r; };
    UiDrawList crowded;
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // 62 characters at six sizes make 372 large glyphs, added ahead of the label so that they
    // claim the atlas first.
    for (int size = 100; size < 106; ++size)
        crowded.AddText({{0, 0}, {640, 300}}, alphabet, size, glm::vec4(0.5f));
    label(crowded);
    Draw(crowded);  // more glyphs than the atlas holds: the label may miss this frame

    UiDrawList alone;
    label(alone);
    EXPECT_GT(ink(Draw(alone)), 0.05f) << "the full atlas was cleared for the next frame";
    // Drawn again to show that the text stays once the atlas has been refilled.
    EXPECT_GT(ink(Draw(alone)), 0.05f);
}

TEST_F(UiRenderTest, EverySpriteDrawsSomethingOfItsOwn) {
    std::vector<Image> frames;
    // Starting at 1 puts sprite a + 1 in frames[a], which the messages below rely on. A sprite
    // added before Count is tested without changes here.
    for (int i = 1; i < static_cast<int>(SpriteId::Count); ++i) {
        UiDrawList ui;
        ui.AddImage({{0, 0}, {64, 64}}, static_cast<SpriteId>(i));
        frames.push_back(Draw(ui));
        EXPECT_GT(frames.back().MeanColor(0, 0, 64, 64).a, 0.0f);
        EXPECT_GT(Luminance(frames.back().MeanColor(0, 0, 64, 64)), 0.08f)
            << SpriteName(static_cast<SpriteId>(i));
    }
    for (size_t a = 0; a < frames.size(); ++a) {
        for (size_t b = a + 1; b < frames.size(); ++b) {
            int differing = 0;
            for (int y = 0; y < 64; ++y) {
                for (int x = 0; x < 64; ++x) {
                    // Signed ints let a difference go below zero before abs; unsigned bytes would
                    // wrap around.
                    const glm::ivec3 pa(frames[a].Pixel(x, y)), pb(frames[b].Pixel(x, y));
                    const glm::ivec3 d = glm::abs(pa - pb);
                    differing += d.r + d.g + d.b > 150 ? 1 : 0;
                }
            }
            // More than 40 of the 4096 pixels, about 1%, must differ clearly for two sprites to
            // count as distinct.
            EXPECT_GT(differing, 40) << SpriteName(static_cast<SpriteId>(a + 1)) << " looks like "
                                     << SpriteName(static_cast<SpriteId>(b + 1));
        }
    }
}
}  // namespace
