#include <gtest/gtest.h>

#include <memory>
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

}  // namespace
