#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "engine/physics/BulletShape.h"
#include "engine/physics/ColliderShape.h"

namespace {

// A bumpy square of ground, two triangles per cell.
std::shared_ptr<const CollisionMesh> Ground(int cells, float height) {
    auto mesh = std::make_shared<CollisionMesh>();
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            mesh->positions.push_back({static_cast<float>(x),
                                       height * static_cast<float>((x * 7 + z * 3) % 5),
                                       static_cast<float>(z)});
    const auto at = [cells](int x, int z) { return static_cast<uint32_t>(z * (cells + 1) + x); };
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x)
            mesh->indices.insert(mesh->indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z), at(x + 1, z),
                                                       at(x, z + 1), at(x + 1, z + 1)});
    return mesh;
}

ColliderShape MeshShape(const std::shared_ptr<const CollisionMesh>& mesh) {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Mesh;
    shape.mesh = mesh;
    return shape;
}

// The loading workers build two meshes' trees at once while the scene asks for them: each mesh gets one
// tree, shared by every collider that asks for it at the same scale, whichever thread built it.
TEST(BulletShape, TreesAskedForFromSeveralThreadsAtOnceAreBuiltOncePerMesh) {
    const auto town = Ground(120, 0.5f);
    const auto woods = Ground(90, 2.0f);
    std::vector<btCollisionShape*> townShapes(4), woodsShapes(4);
    std::vector<std::unique_ptr<BulletShape>> kept(8);
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&, i] {
            BulletShape::Prepare(i % 2 ? woods : town, glm::vec3(1.0f));
            kept[i] = BulletShape::Make(MeshShape(town), glm::vec3(1.0f));
            kept[i + 4] = BulletShape::Make(MeshShape(woods), glm::vec3(1.0f));
            townShapes[i] = kept[i]->shape();
            woodsShapes[i] = kept[i + 4]->shape();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(townShapes[i], nullptr);
        EXPECT_EQ(townShapes[i], townShapes[0]);
        EXPECT_EQ(woodsShapes[i], woodsShapes[0]);
    }
    EXPECT_NE(townShapes[0], woodsShapes[0]);
    // Another scale is another tree.
    EXPECT_NE(BulletShape::Make(MeshShape(town), glm::vec3(2.0f))->shape(), townShapes[0]);
}

// The corners of every triangle, in order, wherever its piece put them.
std::multiset<std::array<float, 9>> Triangles(const std::vector<CollisionMesh>& meshes) {
    std::multiset<std::array<float, 9>> all;
    for (const CollisionMesh& mesh : meshes)
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            std::array<float, 9> corners{};
            for (size_t c = 0; c < 3; ++c)
                for (int axis = 0; axis < 3; ++axis)
                    corners[c * 3 + axis] = mesh.positions[mesh.indices[i + c]][axis];
            all.insert(corners);
        }
    return all;
}

// The town's and the woods' collision is built in pieces: each triangle lands in exactly one piece,
// whole, however its corners are shared; empty cells make no piece; a mesh that can make no collider
// comes back as it was, so the collider reports what is wrong with it.
TEST(CollisionMeshPieces, EveryTriangleLandsWholeInOnePiece) {
    const auto ground = Ground(20, 1.0f);  // corners shared between neighbouring triangles
    for (int across : {1, 3, 4}) {
        const std::vector<CollisionMesh> pieces = ground->Pieces(across);
        EXPECT_EQ(pieces.size(), static_cast<size_t>(across * across)) << across;
        EXPECT_EQ(Triangles(pieces), Triangles({*ground})) << across;
        for (const CollisionMesh& piece : pieces)
            EXPECT_EQ(piece.Problem(), "") << across;
    }
    // Two clumps far apart leave the cells between them empty.
    CollisionMesh clumps{{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {99, 0, 99}, {100, 0, 99}, {99, 0, 100}},
                         {0, 1, 2, 3, 4, 5}};
    EXPECT_EQ(clumps.Pieces(4).size(), 2u);
    const CollisionMesh broken{{{0, 0, 0}, {1, 0, 0}}, {0, 1, 7}};
    const std::vector<CollisionMesh> kept = broken.Pieces(4);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].indices, broken.indices);
}

}  // namespace
