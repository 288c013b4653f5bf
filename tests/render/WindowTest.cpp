/*
 * Checks that opening a window and writing a screenshot either work or return a readable reason.
 * Both calls report failure through their return value and fill the caller's error string, which
 * the tests search for the cause or the path. The window tests pick the video driver by name, so
 * they need no real display.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "tests/render/NoGlContext.h"

namespace {
TEST(WindowTest, AVideoDriverThatCannotStartIsAOneLineReasonNotACrash) {
    WindowOptions options;
    options.videoDriver = "no-such-video-driver";
    options.hidden = true;
    std::string error;
    EXPECT_EQ(Window::Open(options, &error), nullptr);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

TEST(WindowTest, TheOffscreenDriverGivesAGlEs3ContextOfTheAskedSize) {
    WindowOptions options;
    options.videoDriver = "offscreen";
    options.hidden = true;
    options.width = 320;
    options.height = 200;
    std::string error;
    auto window = Window::Open(options, &error);
    // The window is dereferenced right after this, so the macro has to leave the test.
    if (!window) H24_NO_GL_CONTEXT(error);
    EXPECT_EQ(window->VideoDriver(), "offscreen");
    // rfind from position 0 can match only at the start, which makes this a prefix check.
    EXPECT_EQ(window->GlVersion().rfind("OpenGL ES 3", 0), 0u) << window->GlVersion();
    EXPECT_EQ(window->DrawableSize(), glm::ivec2(320, 200));
    EXPECT_FLOAT_EQ(window->PixelScale(), 1.0f);
    for (const WindowEvent& event : window->PollEvents())
        EXPECT_NE(event.type, WindowEventType::Quit);
}

TEST(ScreenshotTest, WritesAPngOfThePictureAndRefusesWhatItCannotWrite) {
    Image image(3, 2);
    image.SetPixel(2, 1, {255, 0, 0, 255});
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("h24-screenshot-test-" + std::to_string(getpid()));
    // Neither folder exists yet, so WritePng has to create the parents itself.
    const std::string path = (folder / "nested" / "shot.png").string();
    std::filesystem::remove_all(folder);
    std::string error;
    ASSERT_TRUE(Screenshot::WritePng(image, path, &error)) << error;
    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 4),
              (std::vector<unsigned char>{0x89, 'P', 'N', 'G'}));
    // PNG stores the width in bytes 16..19 and the height in 20..23, high byte first, so small
    // sizes show up in the last byte of each. The 3 x 2 image would reveal swapped sides.
    EXPECT_EQ(bytes[19], 3) << "width in the header";
    EXPECT_EQ(bytes[23], 2) << "height in the header";
    std::filesystem::remove_all(folder);

    EXPECT_FALSE(Screenshot::WritePng(Image(), path, &error));
    EXPECT_NE(error.find(path), std::string::npos);
    Image lying(4, 4);
    lying.rgba.resize(3);
    EXPECT_FALSE(Screenshot::WritePng(lying, path, &error)) << "pixels that don't match the size";
    // Linux doesn't let folders be created under /proc, even by root, so this write fails for any
    // user.
    EXPECT_FALSE(Screenshot::WritePng(image, "/proc/h24/shot.png", &error));
    EXPECT_NE(error.find("/proc/h24/shot.png"), std::string::npos) << error;
}
}  // namespace
