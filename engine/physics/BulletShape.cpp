#include "engine/physics/BulletShape.h"

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/physics/BulletMath.h"

namespace {
constexpr float kSmallest = 1e-3f;  // no shape is thinner than a millimetre
constexpr float kMargin = 0.04f;    // Bullet's usual collision margin

std::unique_ptr<btCollisionShape> MakeBox(const glm::vec3& size, const glm::vec3& scale) {
    glm::vec3 half = glm::max(size * scale * 0.5f, glm::vec3(kSmallest));
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    // The margin sits inside the box; small boxes need a smaller one.
    box->setMargin(std::min(kMargin, 0.2f * std::min({half.x, half.y, half.z})));
    return box;
}

std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float height, ColliderShape::Axis axis,
                                              const glm::vec3& scale) {
    int along = static_cast<int>(axis);
    float across = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != along) across = std::max(across, scale[i]);
    float r = std::max(radius * across, kSmallest);
    float cylinder = std::max(height * scale[along] - 2.0f * r, 0.0f);
    switch (axis) {
        case ColliderShape::Axis::X:
            return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case ColliderShape::Axis::Y:
            return std::make_unique<btCapsuleShape>(r, cylinder);
        case ColliderShape::Axis::Z:
            return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    }
    return std::make_unique<btCapsuleShape>(r, cylinder);
}
}  // namespace

struct BulletShape::SharedMesh {
    std::shared_ptr<const CollisionMesh> source;  // kept: the shape reads its triangles in place
    btTriangleIndexVertexArray triangles;
    std::unique_ptr<btBvhTriangleMeshShape> shape;  // reads the triangles: declared after them
};

std::shared_ptr<BulletShape::SharedMesh> BulletShape::MeshShape(
    const std::shared_ptr<const CollisionMesh>& mesh, const glm::vec3& scale) {
    using Key = std::tuple<const CollisionMesh*, float, float, float>;
    static std::mutex mutex;
    // Kept while anyone but this cache holds the mesh (a builder that keeps its meshes for the next
    // build of its scene gets the same tree again), dropped once only the cache does.
    static std::map<Key, std::shared_ptr<SharedMesh>> built;
    std::lock_guard lock(mutex);
    const Key key{mesh.get(), scale.x, scale.y, scale.z};
    if (auto found = built.find(key); found != built.end()) return found->second;
    std::erase_if(built, [](const auto& entry) { return entry.second->source.use_count() <= 1; });
    auto made = std::make_shared<SharedMesh>();
    made->source = mesh;
    // Bullet reads the collider's own arrays, scaled as it reads them, rather than a copy of its own.
    static_assert(sizeof(glm::vec3) == 3 * sizeof(float), "positions are read as packed floats");
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(mesh->indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(uint32_t);
    part.m_numVertices = static_cast<int>(mesh->positions.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->positions.data());
    part.m_vertexStride = sizeof(glm::vec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    made->triangles.addIndexedMesh(part, PHY_INTEGER);
    made->triangles.setScaling(ToBullet(scale));
    made->shape = std::make_unique<btBvhTriangleMeshShape>(&made->triangles, true, true);
    built[key] = made;
    return made;
}

void BulletShape::Prepare(const std::shared_ptr<const CollisionMesh>& mesh, const glm::vec3& scale) {
    if (mesh && mesh->Problem().empty()) MeshShape(mesh, scale);
}

btCollisionShape* BulletShape::shape() const {
    return sharedMesh_ ? sharedMesh_->shape.get() : shape_.get();
}

BulletShape::~BulletShape() = default;

std::unique_ptr<BulletShape> BulletShape::Make(const ColliderShape& shape, const glm::vec3& scale) {
    std::unique_ptr<BulletShape> made(new BulletShape());
    switch (shape.kind) {
        case ColliderShape::Kind::None:
            return nullptr;
        case ColliderShape::Kind::Box:
            made->shape_ = MakeBox(shape.size, scale);
            break;
        case ColliderShape::Kind::Sphere: {
            float largest = std::max({scale.x, scale.y, scale.z});
            made->shape_ = std::make_unique<btSphereShape>(std::max(shape.size.x * largest, kSmallest));
            break;
        }
        case ColliderShape::Kind::Capsule:
            made->shape_ = MakeCapsule(shape.size.x, shape.size.y, shape.axis, scale);
            break;
        case ColliderShape::Kind::Terrain: {
            if (!shape.heights) return nullptr;
            const HeightGrid& grid = *shape.heights;
            made->heights_ = shape.heights;
            // A flat grid still needs some thickness for its bounds; the padding is symmetric so
            // the centre stays where the collider placed it.
            float low = grid.MinHeight() - kSmallest, high = grid.MaxHeight() + kSmallest;
            auto terrain = std::make_unique<btHeightfieldTerrainShape>(
                grid.columns, grid.rows, grid.heights.data(), low, high, 1, false);
            terrain->setLocalScaling(btVector3(grid.size.x / static_cast<float>(grid.columns - 1) * scale.x,
                                               scale.y,
                                               grid.size.y / static_cast<float>(grid.rows - 1) * scale.z));
            terrain->buildAccelerator();
            made->shape_ = std::move(terrain);
            break;
        }
        case ColliderShape::Kind::Mesh: {
            if (!shape.mesh) return nullptr;
            made->sharedMesh_ = MeshShape(shape.mesh, scale);
            break;
        }
    }
    return made;
}
