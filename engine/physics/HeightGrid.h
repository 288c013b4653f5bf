#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

// Heights sampled on a regular grid over a rectangle of the local XZ plane: what a terrain collider is
// made of. Sample (column, row) sits at origin + (column * size.x / (columns - 1), row * size.y /
// (rows - 1)), with x along columns and z along rows.
struct HeightGrid {
    int columns = 0;
    int rows = 0;
    glm::vec2 origin{0.0f};      // local (x, z) of sample (0, 0)
    glm::vec2 size{0.0f};        // extent along x and z
    std::vector<float> heights;  // rows * columns values, row by row

    float At(int column, int row) const { return heights[static_cast<size_t>(row * columns + column)]; }
    float MinHeight() const;
    float MaxHeight() const;

    // Samples height(x, z) at every grid point of the rectangle [min, max].
    static HeightGrid Sample(const std::function<float(float x, float z)>& height, glm::vec2 min,
                             glm::vec2 max, int columns, int rows);

    // Empty when the grid can make a terrain, else what is wrong with it.
    std::string Problem() const;
};
