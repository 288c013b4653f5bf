#include "engine/render/Screenshot.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/render/PngWriter.h"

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
    std::unique_ptr<PngWriter> png = PngWriter::Create(path, image.width, image.height, error);
    if (!png) return false;
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y)
        png->AddRow(image.rgba.data() + static_cast<size_t>(y) * rowBytes);
    return png->Finish(error);
}

bool Screenshot::SaveFramebuffer(glm::ivec2 size, const std::string& path, std::string* error) {
    if (size.x <= 0 || size.y <= 0) {
        if (error) *error = "no picture to write to " + path;
        return false;
    }
    std::unique_ptr<PngWriter> png = PngWriter::Create(path, size.x, size.y, error);
    if (!png) return false;
    // A strip of rows at a time, from the top: the whole frame is never held twice.
    constexpr int kStripRows = 32;
    const size_t rowBytes = static_cast<size_t>(size.x) * 4;
    std::vector<uint8_t> strip(rowBytes * kStripRows);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    for (int top = 0; top < size.y; top += kStripRows) {
        const int rows = std::min(kStripRows, size.y - top);
        // GL's rows start at the bottom.
        glReadPixels(0, size.y - top - rows, size.x, rows, GL_RGBA, GL_UNSIGNED_BYTE, strip.data());
        for (int row = rows - 1; row >= 0; --row) {
            uint8_t* pixels = strip.data() + static_cast<size_t>(row) * rowBytes;
            // The framebuffer's alpha means nothing on screen; a PNG should not show it.
            for (size_t i = 3; i < rowBytes; i += 4)
                pixels[i] = 255;
            png->AddRow(pixels);
        }
    }
    return png->Finish(error);
}
