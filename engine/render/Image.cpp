/*
 * Bounds-checked pixel access and area averaging over a tightly packed RGBA byte image.
 */
#include "engine/render/Image.h"

#include <algorithm>

glm::u8vec4 Image::Pixel(int x, int y) const {
    if (!Contains(x, y)) return glm::u8vec4(0);
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

void Image::SetPixel(int x, int y, glm::u8vec4 color) {
    if (!Contains(x, y)) return;
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    rgba[i] = color.r;
    rgba[i + 1] = color.g;
    rgba[i + 2] = color.b;
    rgba[i + 3] = color.a;
}

// Clipping first means only real pixels count: a 2 by 2 rectangle at (-1, -1) averages pixel (0,
// 0) alone. A rectangle wholly outside gives zero instead of a division by zero.
glm::vec4 Image::MeanColor(int x, int y, int w, int h) const {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
    glm::dvec4 sum(0.0);
    int count = 0;
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            sum += glm::dvec4(Pixel(px, py));
            ++count;
        }
    }
    if (count == 0) return glm::vec4(0.0f);
    return glm::vec4(sum / (255.0 * count));
}
