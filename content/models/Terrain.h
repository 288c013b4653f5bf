#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

// The ground of the game world: a square heightmap of hills, valleys and lakes, the same for the same
// seed on every run and every device, with flat areas where the airfield and the city stand and a
// ring of mountains along the edge. Height(x, z) follows the drawn triangles exactly, so what the
// physics feels is what the player sees.
class Terrain {
public:
    // A level rectangle in the XZ plane at `height`, blending into the hills over `blend` metres.
    struct FlatArea {
        glm::vec2 center{0.0f};  // (x, z)
        glm::vec2 halfSize{100.0f};
        float height = 0.0f;
        float blend = 250.0f;
    };

    struct Settings {
        uint32_t seed = 24;
        float size = 6000.0f;  // metres along each side, centred on the origin
        int cells = 128;       // grid cells along each side
        float hillHeight = 260.0f;
        float waterLevel = -6.0f;
        std::vector<FlatArea> flatAreas = {AirfieldArea(), CityArea()};
    };

    // Runway along Z through the origin, the apron and buildings to its +X side, at height 0.
    static FlatArea AirfieldArea();
    // Where the city blocks stand, at height 0.
    static FlatArea CityArea();

    Terrain();
    explicit Terrain(Settings settings);  // throws std::invalid_argument on a size or cell count <= 0

    // Ground height at a point; past the edge of the grid the edge's height carries on.
    float Height(float x, float z) const;
    float WaterLevel() const { return settings_.waterLevel; }
    const Settings& settings() const { return settings_; }

    // The grid, for a physics heightfield: (cells + 1)^2 heights, rows along +X, row 0 at z = -size/2.
    int VerticesPerSide() const { return settings_.cells + 1; }
    float CellSize() const { return settings_.size / static_cast<float>(settings_.cells); }
    const std::vector<float>& Heights() const { return heights_; }

    // The ground, coloured by height and slope: sand by the water, grass and meadow, forest, rock on the
    // steep and high ground, snow on the peaks.
    Mesh BuildMesh() const;
    // A water plane at the water level reaching well past the edge of the ground.
    Mesh BuildWaterMesh() const;

private:
    float GridHeight(int column, int row) const;
    float ShapeAt(float x, float z) const;

    Settings settings_;
    std::vector<float> heights_;
};

// The world the game is flown in (default settings), built once; the height of its ground.
const Terrain& WorldTerrain();
float TerrainHeight(float x, float z);
