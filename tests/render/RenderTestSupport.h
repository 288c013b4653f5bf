#pragma once
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Screenshot.h"
#include "tests/render/NoGlContext.h"

// One offscreen window for a whole test suite: opening GL contexts is the slow part.
class OffscreenRenderTest : public ::testing::Test {
public:
    // Writes the image to $H24_RENDER_TEST_OUTPUT/<name>.png when that folder is given, to look at by eye.
    static void Keep(const Image& image, const std::string& name) {
        const char* folder = std::getenv("H24_RENDER_TEST_OUTPUT");
        if (!folder || !*folder) return;
        std::string error;
        EXPECT_TRUE(Screenshot::WritePng(image, std::string(folder) + "/" + name + ".png", &error)) << error;
    }

protected:
    static void SetUpTestSuite() { offscreen_ = OffscreenRenderer::Open({640, 360}, &openError_); }

    static void TearDownTestSuite() { offscreen_.reset(); }

    void SetUp() override {
        if (!offscreen_) H24_NO_GL_CONTEXT(openError_);
    }

    OffscreenRenderer& Offscreen() { return *offscreen_; }

    static inline std::unique_ptr<OffscreenRenderer> offscreen_;
    static inline std::string openError_;
};

inline float Luminance(const glm::vec4& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}
