#include "engine/render/Screenshot.h"

#include <GLES3/gl3.h>

#include <cerrno>
#include <cstdio>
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
    // Encoded in memory, then written with every call checked: the library's own file writing does not
    // notice a full disk.
    // A quick, light compression: stb's default searches hard and took longer than the whole launch
    // (a 720p frame: ~100 ms at level 8, a few ms at level 1, for a file a third bigger).
    stbi_write_png_compression_level = 1;
    stbi_write_force_png_filter = 1;  // "sub": good for flat-shaded frames, no per-row search
    std::string png;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(),
                                image.width * 4)) {
        if (error) *error = "the picture could not be encoded for " + path;
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        if (error) *error = "cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    errno = 0;
    bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    written = std::fflush(file) == 0 && written;
    const int writeErrno = errno;
    written = std::fclose(file) == 0 && written;
    if (!written) {
        if (error) *error = "cannot write " + path + ": " + std::strerror(writeErrno ? writeErrno : errno);
        if (std::filesystem::is_regular_file(path, ignored))
            std::filesystem::remove(path, ignored);  // no half picture left behind
        return false;
    }
    return true;
}
