#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Image.h"

// Reads back what the renderer drew (call before swapping buffers) and writes PNG files.
class Screenshot {
public:
    // The current framebuffer's pixels, rows from the top.
    static Image Capture(glm::ivec2 size);
    // False with the reason in *error when the file cannot be written.
    static bool WritePng(const Image& image, const std::string& path, std::string* error);
    // Capture and WritePng in one, a few rows at a time, without a copy of the whole frame.
    static bool SaveFramebuffer(glm::ivec2 size, const std::string& path, std::string* error);
};
