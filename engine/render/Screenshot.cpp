#include "engine/render/Screenshot.h"

#include <GLES3/gl3.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include <stb/stb_image_write.h>

Image Screenshot::Capture(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return Image();
    Image image(size.x, size.y);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL's rows start at the bottom.
    const size_t rowBytes = static_cast<size_t>(size.x) * 4;
    std::vector<uint8_t> row(rowBytes);
    for (int y = 0; y < size.y / 2; ++y) {
        uint8_t* top = image.rgba.data() + static_cast<size_t>(y) * rowBytes;
        uint8_t* bottom = image.rgba.data() + static_cast<size_t>(size.y - 1 - y) * rowBytes;
        std::memcpy(row.data(), top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, row.data(), rowBytes);
    }
    // The framebuffer's alpha means nothing on screen; a PNG should not show it.
    for (size_t i = 3; i < image.rgba.size(); i += 4)
        image.rgba[i] = 255;
    return image;
}

bool Screenshot::WritePng(const Image& image, const std::string& path, std::string* error) {
    if (image.Empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        if (error) *error = "no picture to write to " + path;
        return false;
    }
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ignored;
    if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
    // A quick, light compression: stb's default searches hard and took longer than the whole launch
    // (a 720p frame: ~100 ms at level 8, a few ms at level 1, for a file a third bigger).
    stbi_write_png_compression_level = 1;
    stbi_write_force_png_filter = 1;  // "sub": good for flat-shaded frames, no per-row search
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        if (error) *error = "cannot write the screenshot " + path;
        return false;
    }
    return true;
}
