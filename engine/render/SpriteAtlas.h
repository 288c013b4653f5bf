#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

// Draws every sprite into one RGBA image with premultiplied alpha, from signed distance shapes, so edges
// are smooth at any size the mipmaps give. No image files ship with the game.
class SpriteAtlas {
public:
    static constexpr int kCellSize = 128;
    static constexpr int kColumns = 8;
    static constexpr int kRows = 3;
    static_assert(kColumns * kRows >= static_cast<int>(SpriteId::Count), "every sprite needs a cell");

    static Image Draw();
    // The atlas with every mipmap level. Prepare starts the drawing on a worker thread, so it is done by
    // the time the renderer starts; TakeLevels waits for it (or draws it there) and hands it over: once
    // on the GPU the levels are not needed, so the atlas keeps no copy and a later taker draws anew.
    static void Prepare();
    static std::vector<Image> TakeLevels();
    // Where a sprite lies in the atlas: u0, v0, u1, v1 with v down from the top row.
    static glm::vec4 UvRect(SpriteId sprite);
};
