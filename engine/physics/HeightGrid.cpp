/*
 * Samples a height function row by row onto a grid, finds the lowest and highest sample, and tells
 * whether the grid can make a terrain. Sample returns a grid even for bad arguments, so Problem
 * has to be asked before the grid is used. The y of each vec2 here holds a local z.
 */
#include "engine/physics/HeightGrid.h"

#include <algorithm>
#include <cmath>

float HeightGrid::MinHeight() const {
    // An empty range has no element to dereference, so an empty grid answers 0.
    return heights.empty() ? 0.0f : *std::min_element(heights.begin(), heights.end());
}

float HeightGrid::MaxHeight() const {
    return heights.empty() ? 0.0f : *std::max_element(heights.begin(), heights.end());
}

HeightGrid HeightGrid::Sample(const std::function<float(float x, float z)>& height, glm::vec2 min,
                              glm::vec2 max, int columns, int rows) {
    HeightGrid grid;
    grid.columns = columns;
    grid.rows = rows;
    grid.origin = min;
    grid.size = max - min;
    // A single row or column would divide by zero below. The sizes are already stored, so Problem
    // can name them.
    if (columns < 2 || rows < 2 || !height) return grid;  // Problem() explains
    grid.heights.reserve(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        // Both edges are sampled: 5 rows over z from 0 to 8 land on 0, 2, 4, 6 and 8.
        float z = min.y + grid.size.y * static_cast<float>(row) / static_cast<float>(rows - 1);
        for (int column = 0; column < columns; ++column) {
            float x = min.x + grid.size.x * static_cast<float>(column) / static_cast<float>(columns - 1);
            grid.heights.push_back(height(x, z));
        }
    }
    return grid;
}

std::string HeightGrid::Problem() const {
    if (columns < 2 || rows < 2)
        return "needs at least 2 x 2 samples, got " + std::to_string(columns) + " x " + std::to_string(rows);
    if (static_cast<size_t>(columns) * static_cast<size_t>(rows) != heights.size())
        return "has " + std::to_string(heights.size()) + " heights for " + std::to_string(columns) + " x " +
               std::to_string(rows) + " samples";
    // Written as a negated comparison so that NaN, which compares false, is turned down as well.
    if (!(size.x > 0.0f) || !(size.y > 0.0f) || !std::isfinite(size.x) || !std::isfinite(size.y))
        return "covers an empty rectangle";
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y)) return "has a rectangle that is not finite";
    for (float h : heights)
        if (!std::isfinite(h)) return "has a height that is not a finite number";
    return {};
}
