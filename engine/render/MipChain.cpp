/*
 * Builds the chain by halving the last level until both sides reach 1, so each level averages the
 * already rounded bytes of the level before it.
 */
#include "engine/render/MipChain.h"

#include <algorithm>
#include <utility>

namespace {

Image HalfSize(const Image& above) {
    Image below(std::max(1, above.width / 2), std::max(1, above.height / 2));
    for (int y = 0; y < below.height; ++y) {
        const int y0 = std::min(2 * y, above.height - 1), y1 = std::min(2 * y + 1, above.height - 1);
        for (int x = 0; x < below.width; ++x) {
            // On a side of 1 both samples clamp to its single pixel, so a 4x1 image can still
            // shrink to 2x1.
            const int x0 = std::min(2 * x, above.width - 1), x1 = std::min(2 * x + 1, above.width - 1);
            for (int c = 0; c < 4; ++c) {
                auto at = [&](int px, int py) {
                    return static_cast<int>(above.rgba[(static_cast<size_t>(py) * above.width + px) * 4 + c]);
                };
                const int sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
                // Adding 2 before dividing rounds to the nearest value: a sum of 6 gives 2, not 1.
                below.rgba[(static_cast<size_t>(y) * below.width + x) * 4 + c] =
                    static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
    return below;
}

}  // namespace

std::vector<Image> MipChain(Image base) {
    std::vector<Image> levels;
    if (base.Empty()) return levels;
    levels.push_back(std::move(base));
    while (levels.back().width > 1 || levels.back().height > 1)
        levels.push_back(HalfSize(levels.back()));
    return levels;
}
