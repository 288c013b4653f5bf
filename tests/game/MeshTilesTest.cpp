/*
 * Checks that cutting a mesh into a square grid of tiles neither loses, repeats nor misplaces a
 * triangle, and that the model catalogue hands out its large meshes as such tiles. Meshes are
 * reduced to sorted lists of corner positions, so a set of tiles can be compared with its source
 * directly. The comparison is exact, which means splitting has to copy positions unchanged. The
 * same lists show that a tile rebuilt after losing its CPU copy equals the first one.
 */
#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/models/MeshTiles.h"
#include "content/models/ModelCatalog.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshResidency.h"

namespace {

using Triangle = std::array<float, 9>;

// A mesh's triangles by their corners' positions, sorted, so two meshes of the same triangles compare
// equal whatever their vertex sharing and order.
std::vector<Triangle> Triangles(const std::vector<const Mesh*>& meshes) {
    std::vector<Triangle> all;
    for (const Mesh* mesh : meshes) {
        // The lease must be held while vertices and indices are read, because a catalogue tile may
        // have dropped its CPU copy and needs it back first.
        const MeshDataLease lease(*mesh);
        // Testing t + 2 leaves out an incomplete last triple and avoids the unsigned wrap that
        // size() - 2 would give on an empty mesh.
        for (size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
            Triangle triangle;
            for (int corner = 0; corner < 3; ++corner) {
                const glm::vec3 p = mesh->vertices[mesh->indices[t + static_cast<size_t>(corner)]].position;
                for (int axis = 0; axis < 3; ++axis)
                    triangle[static_cast<size_t>(corner * 3 + axis)] = p[axis];
            }
            all.push_back(triangle);
        }
    }
    // Duplicates survive the sort, so a triangle placed in two tiles makes the lists differ.
    // Corner order inside a triangle is kept and counts too.
    std::sort(all.begin(), all.end());
    return all;
}

// The pointers refer to the vector's own elements and hold only while it lives and is not resized.
std::vector<const Mesh*> Pointers(const std::vector<Mesh>& meshes) {
    std::vector<const Mesh*> list;
    for (const Mesh& mesh : meshes)
        list.push_back(&mesh);
    return list;
}

// A 40 m square of ground as a grid of quads sharing their corners, with a box standing on it.
Mesh Field() {
    Mesh mesh;
    mesh.name = "Field";
    constexpr int kCells = 8;
    for (int row = 0; row <= kCells; ++row)
        for (int column = 0; column <= kCells; ++column)
            mesh.vertices.push_back({{column * 5.0f, 0.0f, row * 5.0f}, {0, 1, 0}, glm::vec4(1.0f)});
    for (int row = 0; row < kCells; ++row) {
        for (int column = 0; column < kCells; ++column) {
            // A row has 9 vertices, one more than its cells. The cell in row 1, column 2 has a =
            // 11, b = 12, c = 20 and d = 21.
            const uint32_t a = static_cast<uint32_t>(row * (kCells + 1) + column), b = a + 1,
                           c = a + kCells + 1, d = c + 1;
            mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
        }
    }
    MeshBuilder box;
    box.Box({33.0f, 1.0f, 7.0f}, glm::vec3(2.0f), glm::vec4(0.5f));
    const Mesh boxMesh = box.Build("Box");
    // Taken before the box's vertices are appended: the grid has 81, so the box's index 0 becomes
    // 81.
    const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), boxMesh.vertices.begin(), boxMesh.vertices.end());
    for (uint32_t index : boxMesh.indices)
        mesh.indices.push_back(first + index);
    return mesh;
}

TEST(MeshTiles, TilesHoldEveryTriangleOnceEachInTheTileUnderItsCentre) {
    const Mesh field = Field();
    struct Case {
        int perSide;
        size_t tiles;
    };
    // Zero and negative counts must behave like 1 and give a single tile.
    for (const Case& c : {Case{1, 1}, Case{2, 4}, Case{4, 16}, Case{0, 1}, Case{-3, 1}}) {
        SCOPED_TRACE(c.perSide);
        const std::vector<Mesh> tiles = MeshTiles::Split(field, c.perSide);
        ASSERT_EQ(tiles.size(), c.tiles);
        EXPECT_EQ(Triangles(Pointers(tiles)), Triangles({&field}));
        const int perSide = std::max(c.perSide, 1);
        const float cell = 40.0f / static_cast<float>(perSide);
        for (const Mesh& tile : tiles) {
            int column = -1, row = -1;
            ASSERT_EQ(std::sscanf(tile.name.c_str(), "Field %d,%d", &column, &row), 2) << tile.name;
            for (size_t t = 0; t < tile.indices.size(); t += 3) {
                const glm::vec3 centre =
                    (tile.vertices[tile.indices[t]].position + tile.vertices[tile.indices[t + 1]].position +
                     tile.vertices[tile.indices[t + 2]].position) /
                    3.0f;
                // With two tiles per side a cell is 20 m, so a triangle with corners at x = 20, 20
                // and 25 has its centre at 21.67 and belongs to column 1. The cap keeps a centre
                // on the far edge in the last tile. No offset is needed because the field starts
                // at 0.
                EXPECT_EQ(std::min(static_cast<int>(centre.x / cell), perSide - 1), column) << tile.name;
                EXPECT_EQ(std::min(static_cast<int>(centre.z / cell), perSide - 1), row) << tile.name;
            }
        }
    }
}

TEST(MeshTiles, EmptyTilesAreLeftOutAndBrokenTrianglesSkipped) {
    Mesh clouds;
    clouds.name = "Clouds";
    clouds.transparent = true;
    MeshBuilder builder;
    builder.Box({0.0f, 300.0f, 0.0f}, glm::vec3(10.0f), glm::vec4(1.0f));
    builder.Box({1000.0f, 300.0f, 1000.0f}, glm::vec3(10.0f), glm::vec4(1.0f));
    clouds.vertices = builder.Build("Puffs").vertices;
    clouds.indices = builder.Build("Puffs").indices;
    clouds.indices.insert(clouds.indices.end(), {0, 1, 99999});  // points past the vertices
    const std::vector<Mesh> tiles = MeshTiles::Split(clouds, 8);
    ASSERT_EQ(tiles.size(), 2u) << "only the two corners hold a cloud";
    for (const Mesh& tile : tiles) {
        EXPECT_TRUE(tile.transparent);
        // A box has 12 triangles, hence 36 indices. The broken triangle would make it 39 in one
        // tile if it were kept.
        EXPECT_EQ(tile.indices.size(), 36u);
    }
    EXPECT_TRUE(MeshTiles::Split(Mesh{}, 4).empty());
}

TEST(ModelCatalog, TheWorldsBigMeshesAreDrawnAsTilesThatMakeUpTheWhole) {
    ModelCatalog catalog;
    for (const char* name : {"Terrain", "Forest", "City", "CloudField"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ModelCatalog::IsTiled(name));
        const std::vector<Mesh>& tiles = catalog.Tiles(name);
        EXPECT_GT(tiles.size(), 4u);
        // Comparing addresses shows that the second call returns the stored list and not an equal
        // new one.
        EXPECT_EQ(&tiles, &catalog.Tiles(name)) << "built once";
        EXPECT_EQ(Triangles(Pointers(tiles)), Triangles({&catalog.Get(name)}));
    }
    EXPECT_FALSE(ModelCatalog::IsTiled("Water"));
    EXPECT_THROW(catalog.Tiles("Water"), std::invalid_argument);
    EXPECT_THROW(catalog.Tiles("Nowhere"), std::invalid_argument);
}

TEST(ModelCatalog, ATileWhoseCopyWentToTheGpuIsMadeAgainTheSame) {
    ModelCatalog catalog;
    const Mesh& tile = catalog.Tiles("Forest")[5];
    const std::vector<Triangle> before = Triangles({&tile});
    tile.residency.get()->DropCpuCopyWhenIdle();
    // Without this check the comparison below could pass on a copy that was never dropped. The
    // lease taken for the first list has ended by then, so the mesh is idle.
    ASSERT_TRUE(tile.residency.get()->CpuCopyDropped());
    EXPECT_EQ(Triangles({&tile}), before);
}

}  // namespace
