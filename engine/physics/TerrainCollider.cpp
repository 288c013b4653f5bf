/*
 * Accepts a height grid after checking it, then hands it out by shared pointer in the shape. Both
 * SetHeights overloads go through the same check, so sampled heights can be refused too.
 */
#include "engine/physics/TerrainCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

bool TerrainCollider::SetHeights(HeightGrid grid) {
    std::string problem = grid.Problem();
    if (!problem.empty()) {
        Log::Error("physics", "terrain collider on '" + (gameObject() ? gameObject()->name : std::string()) +
                                  "': height grid " + problem);
        return false;
    }
    // The ground's own centre is the middle of its rectangle and of its height range.
    float low = grid.MinHeight(), high = grid.MaxHeight();
    // The grid's 2D y is the local z. An origin.x of 10 with a size.x of 20 gives 20, and heights
    // from 2 to 6 give 4.
    shapeOrigin_ = glm::vec3(grid.origin.x + grid.size.x * 0.5f, (low + high) * 0.5f,
                             grid.origin.y + grid.size.y * 0.5f);
    // A new grid replaces the pointer, so shapes handed out earlier keep their old heights.
    heights_ = std::make_shared<const HeightGrid>(std::move(grid));
    return true;
}

bool TerrainCollider::SetHeights(const std::function<float(float x, float z)>& height, glm::vec2 min,
                                 glm::vec2 max, int columns, int rows) {
    return SetHeights(HeightGrid::Sample(height, min, max, columns, rows));
}

ColliderShape TerrainCollider::Shape() const {
    ColliderShape shape;
    if (!heights_) return shape;
    shape.kind = ColliderShape::Kind::Terrain;
    shape.heights = heights_;
    shape.origin = shapeOrigin_;
    return shape;
}
