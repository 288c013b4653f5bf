#include <gtest/gtest.h>

#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshResidency.h"
#include "engine/render/PackedMesh.h"
#include "engine/render/RenderTestScene.h"
#include "tests/render/RenderTestSupport.h"

namespace {
// A white box that can make its vertices again, as the model catalogue's meshes can, seen from above.
class MeshResidencyTest : public OffscreenRenderTest {
protected:
    void SetUp() override {
        OffscreenRenderTest::SetUp();
        box_.name = "crate";
        box_.residency = MeshResidency::Make(box_, [this](Mesh& mesh) {
            ++refills_;
            if (refillFails_) throw std::runtime_error("its recipe is gone");
            const Mesh again = Box();
            mesh.vertices = again.vertices;
            mesh.indices = again.indices;
        });
    }

    static Mesh Box() { return RenderTestScene::MakeBox({2.0f, 2.0f, 2.0f}, glm::vec4(1.0f)); }

    RenderFrame Frame() {
        RenderFrame frame;
        frame.viewportSize = Offscreen().Size();
        frame.camera = RenderCamera::LookAt({0.0f, 20.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 40.0f);
        frame.sky = SkyDescription::Day();
        frame.sky.fogDensity = 0.0f;
        frame.meshes.push_back({&box_, glm::mat4(1.0f), glm::vec4(1.0f)});
        return frame;
    }
    // How bright the box's top is, in the middle of the picture.
    float Middle(const Image& image) {
        return Luminance(image.MeanColor(image.width / 2 - 3, image.height / 2 - 3, 6, 6));
    }
    const RenderStats& Stats() { return Offscreen().renderer().LastStats(); }

    Mesh box_ = Box();
    int refills_ = 0;
    bool refillFails_ = false;
};

TEST_F(MeshResidencyTest, ADrawnMeshLetsGoOfItsVerticesYetStillDrawsAndCollides) {
    const RenderFrame frame = Frame();
    const float lit = Middle(Offscreen().RenderToImage(frame));
    EXPECT_GT(lit, 0.5f);
    EXPECT_TRUE(box_.vertices.empty() && box_.indices.empty()) << "the GPU has the only copy";
    EXPECT_TRUE(box_.vertices.capacity() == 0) << "and the memory went back";

    const int uploads = Stats().meshUploads;
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(Middle(Offscreen().RenderToImage(frame)), lit, 0.01f);
    EXPECT_EQ(Stats().meshUploads, uploads);
    EXPECT_EQ(refills_, 0) << "drawing needs no vertices on the CPU";

    // A collider takes its triangles from the drawn mesh, as the world's obstacles do: it gets them whole.
    auto solid = std::make_shared<CollisionMesh>();
    {
        const MeshDataLease lease(box_);
        for (const MeshVertex& vertex : box_.vertices)
            solid->positions.push_back(vertex.position);
        solid->indices = box_.indices;
    }
    EXPECT_EQ(solid->positions.size(), Box().vertices.size());
    EXPECT_EQ(solid->indices, Box().indices);
    EXPECT_EQ(refills_, 1);
    EXPECT_TRUE(box_.vertices.empty()) << "dropped again once the reader is done";
    Runtime runtime;
    GameObject* crate = GameObject::Create("crate");
    ASSERT_TRUE(crate->AddComponent<MeshCollider>()->SetMesh(solid));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.3f, 50.0f, -0.2f}, {0.0f, -1.0f, 0.0f}, 100.0f, &hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f) << "the ray stops on the box's top";
}

TEST_F(MeshResidencyTest, AMeshAskedForItsVerticesAgainGetsThemOrAClearError) {
    const RenderFrame frame = Frame();
    const float lit = Middle(Offscreen().RenderToImage(frame));
    ASSERT_TRUE(box_.vertices.empty());

    // A reader, and a copy, get the vertices as first built; the mesh drops them once the reader is done.
    {
        const MeshDataLease lease(box_);
        EXPECT_EQ(lease.mesh().vertices.size(), Box().vertices.size());
        const Mesh copy = box_;
        EXPECT_EQ(copy.indices, Box().indices);
        EXPECT_FALSE(copy.residency.get()) << "a copy owns its vertices";
    }
    EXPECT_TRUE(box_.vertices.empty());

    // The GPU copy lost (a context made again): the next frame uploads the refilled vertices.
    Offscreen().renderer().Forget(box_);
    EXPECT_NEAR(Middle(Offscreen().RenderToImage(frame)), lit, 0.01f);
    EXPECT_TRUE(box_.vertices.empty());

    // Vertices that cannot be made again: the reader gets the reason, the renderer skips the mesh with
    // an error naming it and draws the rest.
    refillFails_ = true;
    EXPECT_THROW(
        {
            try {
                const MeshDataLease lease(box_);
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "its recipe is gone");
                throw;
            }
        },
        std::runtime_error);
    LogCapture log;
    Offscreen().renderer().Forget(box_);
    RenderFrame withAnother = frame;
    Mesh other = Box();
    withAnother.meshes.push_back(
        {&other, glm::translate(glm::mat4(1.0f), {4.0f, 0.0f, 0.0f}), glm::vec4(1.0f)});
    EXPECT_LT(Middle(Offscreen().RenderToImage(withAnother)), lit - 0.2f) << "the box is not drawn";
    EXPECT_EQ(Stats().meshesDrawn, 1);
    EXPECT_TRUE(
        log.Contains("mesh \"crate\" is not drawn: its vertices could not be made again (its recipe is "
                     "gone)"));
}

// Once a renderer has started, a mesh waiting for its first frame keeps only the packed form the GPU
// takes: half the memory, the same picture.
TEST_F(MeshResidencyTest, AMeshWaitingForItsFirstFrameKeepsOnlyItsPackedForm) {
    Mesh plain = Box();
    RenderFrame frame = Frame();
    frame.meshes[0].mesh = &plain;
    const float lit = Middle(Offscreen().RenderToImage(frame));

    MeshResidency::KeepPackedUntilDrawn();
    MeshResidency::FinishPacking();
    EXPECT_TRUE(box_.vertices.empty());
    const std::shared_ptr<const PackedMesh> packed = box_.residency.get()->Packed();
    ASSERT_TRUE(packed);
    EXPECT_LE(packed->vertices.size() * 2, Box().vertices.size() * sizeof(MeshVertex));
    {
        const MeshDataLease lease(box_);  // a reader still gets the vertices as built
        EXPECT_EQ(box_.vertices.size(), Box().vertices.size());
    }
    EXPECT_TRUE(box_.vertices.empty() && box_.residency.get()->Packed()) << "packed again after the reader";

    frame.meshes[0].mesh = &box_;
    EXPECT_NEAR(Middle(Offscreen().RenderToImage(frame)), lit, 0.01f);
    EXPECT_FALSE(box_.residency.get()->Packed()) << "the GPU has the only copy";
    EXPECT_EQ(refills_, 1);

    Mesh later = Box();  // made after the renderer started: packed as soon as it is made
    later.residency = MeshResidency::Make(later, [](Mesh&) {});
    EXPECT_TRUE(later.vertices.empty() && later.residency.get()->Packed());
    MeshResidency::KeepPackedUntilDrawn(false);
}

}  // namespace
