#pragma once
#include <array>
#include <cstdint>

// Which of the 32 object layers collide with which: all pairs at first, symmetric.
class LayerMatrix {
public:
    static constexpr int kLayers = 32;

    LayerMatrix() { rows_.fill(~0u); }

    static bool Valid(int layer) { return layer >= 0 && layer < kLayers; }
    // Layers outside 0..31 never collide.
    bool Collides(int a, int b) const { return Valid(a) && Valid(b) && (rows_[a] >> b & 1u) != 0; }
    // Bit b set when layer `layer` collides with layer b.
    uint32_t Row(int layer) const { return Valid(layer) ? rows_[layer] : 0u; }
    void Set(int a, int b, bool collide);

private:
    std::array<uint32_t, kLayers> rows_{};
};
