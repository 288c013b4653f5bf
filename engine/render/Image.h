#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

// RGBA pixels, 8 bits a channel, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

    bool Empty() const { return width <= 0 || height <= 0; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Out-of-range reads give transparent black.
    glm::u8vec4 Pixel(int x, int y) const;
    void SetPixel(int x, int y, glm::u8vec4 color);
    // The mean colour of the pixels of a rectangle (clipped to the image), 0..1.
    glm::vec4 MeanColor(int x, int y, int w, int h) const;
};
