#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/render/RenderTestScene.h"
#include "tests/render/RenderTestSupport.h"

namespace {
// A camera above the origin looking straight down, light from straight up, no ambient and no fog:
// a face's brightness is its normal's height.
class MeshRenderTest : public OffscreenRenderTest {
protected:
    RenderFrame Frame() {
        RenderFrame frame;
        frame.viewportSize = Offscreen().Size();
        frame.camera = RenderCamera::LookAt({0.0f, 20.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 40.0f);
        frame.sky = SkyDescription::Day();
        frame.sky.fogDensity = 0.0f;
        frame.sky.lightDirection = {0.0f, 1.0f, 0.0f};
        frame.sky.lightColor = glm::vec3(1.0f);
        frame.sky.ambientSkyColor = glm::vec3(0.0f);
        frame.sky.ambientGroundColor = glm::vec3(0.0f);
        return frame;
    }
    glm::vec4 Center(const Image& image) {
        return image.MeanColor(image.width / 2 - 3, image.height / 2 - 3, 6, 6);
    }
    const RenderStats& Stats() { return Offscreen().renderer().LastStats(); }

    Mesh white_ = RenderTestScene::MakeBox({2.0f, 2.0f, 2.0f}, glm::vec4(1.0f));
};

TEST_F(MeshRenderTest, NormalsStayRightUnderNonUniformScale) {
    // Tilted 45 degrees, then stretched along x: the top faces lean only a little, so they stay bright.
    // Normals carried by the model matrix itself would lean far over and come out dark.
    RenderFrame frame = Frame();
    glm::mat4 model = glm::scale(glm::mat4(1.0f), {4.0f, 1.0f, 1.0f});
    model = glm::rotate(model, glm::radians(45.0f), glm::vec3(0, 0, 1));
    frame.meshes.push_back({&white_, model, glm::vec4(1.0f)});
    const Image image = Offscreen().RenderToImage(frame);
    const float expected = 0.707f / std::sqrt(0.707f * 0.707f / 16.0f + 0.707f * 0.707f);
    EXPECT_NEAR(Center(image).r, expected, 0.03f);

    // A mirrored copy (negative scale) is lit the same, not from inside.
    frame.meshes[0].model = glm::scale(model, {-1.0f, 1.0f, 1.0f});
    EXPECT_NEAR(Center(Offscreen().RenderToImage(frame)).r, expected, 0.03f);
}

TEST_F(MeshRenderTest, DrawsOfOneMeshBecomeOneInstancedCallAndUploadOnce) {
    RenderFrame frame = Frame();
    for (int i = 0; i < 100; ++i) {
        const glm::vec3 at((i % 10 - 4.5f) * 1.2f, 0.0f, (i / 10 - 4.5f) * 1.2f);
        frame.meshes.push_back(
            {&white_, glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(0.4f)), glm::vec4(1.0f)});
    }
    Offscreen().Render(frame);
    const int uploads = Stats().meshUploads;
    Offscreen().Render(frame);
    EXPECT_EQ(Stats().meshUploads, uploads) << "a mesh already on the GPU is not uploaded again";
    EXPECT_EQ(Stats().meshesDrawn, 100);
    EXPECT_EQ(Stats().drawCalls, 3) << "the sky (its dome and the sun) and one instanced draw";
    EXPECT_EQ(Stats().triangles, 100 * 12);

    ++white_.revision;
    Offscreen().Render(frame);
    EXPECT_EQ(Stats().meshUploads, uploads + 1) << "a new revision is uploaded once";
}

TEST_F(MeshRenderTest, ACopiedOrReassignedMeshIsNeverMistakenForTheOldOne) {
    Mesh red = white_;
    for (MeshVertex& v : red.vertices)
        v.color = {1.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_NE(red.identity.value, white_.identity.value);
    RenderFrame frame = Frame();

    // A copy drawn after its original shows its own colours, though the revision is the same.
    frame.meshes.push_back({&white_, glm::mat4(1.0f), glm::vec4(1.0f)});
    Offscreen().Render(frame);
    frame.meshes[0].mesh = &red;
    glm::vec4 center = Center(Offscreen().RenderToImage(frame));
    EXPECT_GT(center.r, 0.9f);
    EXPECT_LT(center.g, 0.1f);

    // A mesh assigned over, at the same address with the same revision, is uploaded again.
    Mesh reused = white_;
    frame.meshes[0].mesh = &reused;
    EXPECT_GT(Center(Offscreen().RenderToImage(frame)).g, 0.9f);
    reused = red;
    center = Center(Offscreen().RenderToImage(frame));
    EXPECT_GT(center.r, 0.9f);
    EXPECT_LT(center.g, 0.1f);
}

TEST_F(MeshRenderTest, BadMeshesAreSkippedWithAnErrorAndTheRestIsDrawn) {
    LogCapture log;
    Mesh broken = white_;
    broken.name = "broken wing";
    broken.indices.back() = 9999;
    Mesh empty;
    Mesh ragged = white_;  // a stray index after the last whole triangle
    ragged.indices.push_back(0);
    RenderFrame frame = Frame();
    frame.meshes.push_back({&broken, glm::mat4(1.0f), glm::vec4(1.0f)});
    frame.meshes.push_back({nullptr, glm::mat4(1.0f), glm::vec4(1.0f)});
    frame.meshes.push_back({&empty, glm::mat4(1.0f), glm::vec4(1.0f)});
    frame.meshes.push_back({&ragged, glm::translate(glm::mat4(1.0f), {3.0f, 0.0f, 0.0f}), glm::vec4(1.0f)});
    Offscreen().Render(frame);
    Offscreen().Render(frame);
    EXPECT_EQ(Stats().meshesDrawn, 1);
    EXPECT_EQ(Stats().triangles, 12);
    int errors = 0;
    for (const LogLine& line : log.Lines()) {
        if (line.level == LogLevel::Error && line.text.find("broken wing") != std::string::npos) ++errors;
    }
    EXPECT_EQ(errors, 1) << "once, not every frame";
}

TEST_F(MeshRenderTest, MeshesOutsideTheViewAreNotDrawn) {
    RenderFrame frame = Frame();
    frame.meshes.push_back({&white_, glm::mat4(1.0f), glm::vec4(1.0f)});
    frame.meshes.push_back({&white_, glm::translate(glm::mat4(1.0f), {0.0f, 40.0f, 0.0f}), glm::vec4(1.0f)});
    frame.meshes.push_back({&white_, glm::translate(glm::mat4(1.0f), {60.0f, 0.0f, 0.0f}), glm::vec4(1.0f)});
    // Its centre is out of the view, its stretched body is not.
    frame.meshes.push_back(
        {&white_, glm::scale(glm::translate(glm::mat4(1.0f), {12.0f, 0.0f, 0.0f}), {8.0f, 1.0f, 1.0f}),
         glm::vec4(1.0f)});
    Offscreen().Render(frame);
    EXPECT_EQ(Stats().meshesDrawn, 2);
}

TEST_F(MeshRenderTest, MeshesWhollyInTheFullFogAreNotDrawn) {
    // Fog full (2% visibility) at 20 m: what lies past about 27 m is the fog's colour to within half a
    // step of a colour, so it is left out; what reaches nearer is drawn.
    RenderFrame frame = Frame();
    frame.sky.fogDensity = SkyDescription::FogDensityForDistance(20.0f);
    const glm::mat4 under = glm::translate(glm::mat4(1.0f), {0.0f, -30.0f, 0.0f});
    frame.meshes.push_back({&white_, glm::translate(glm::mat4(1.0f), {0.0f, -5.0f, 0.0f}), glm::vec4(1.0f)});
    frame.meshes.push_back({&white_, under, glm::vec4(1.0f)});
    // As far off, but so big that its near side reaches into the fog's reach.
    frame.meshes.push_back({&white_, glm::scale(under, glm::vec3(16.0f)), glm::vec4(1.0f)});
    Offscreen().Render(frame);
    EXPECT_EQ(Stats().meshesDrawn, 2);
    frame.sky.fogDensity = 0.0f;
    Offscreen().Render(frame);
    EXPECT_EQ(Stats().meshesDrawn, 3) << "without fog everything in view is drawn";
}

TEST_F(MeshRenderTest, TransparentMeshesBlendOverWhatIsBehindThem) {
    RenderFrame frame = Frame();
    Mesh red = RenderTestScene::MakeBox({2.0f, 2.0f, 2.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    Mesh glass = RenderTestScene::MakeBox({2.0f, 2.0f, 2.0f}, {0.0f, 0.0f, 1.0f, 0.5f});
    glass.transparent = true;
    frame.meshes.push_back({&glass, glm::translate(glm::mat4(1.0f), {0.0f, 3.0f, 0.0f}), glm::vec4(1.0f)});
    frame.meshes.push_back({&red, glm::mat4(1.0f), glm::vec4(1.0f)});
    const glm::vec4 mixed = Center(Offscreen().RenderToImage(frame));
    EXPECT_NEAR(mixed.r, 0.5f, 0.05f);
    EXPECT_NEAR(mixed.b, 0.5f, 0.05f);

    // A tint with alpha below one makes an opaque mesh blend too.
    frame.meshes[0] = {&red, glm::translate(glm::mat4(1.0f), {0.0f, 3.0f, 0.0f}), {0.0f, 1.0f, 0.0f, 0.25f}};
    const glm::vec4 tinted = Center(Offscreen().RenderToImage(frame));
    EXPECT_NEAR(tinted.r, 0.75f, 0.05f);
}

TEST_F(MeshRenderTest, FogFadesFarMeshesIntoTheFogColour) {
    RenderFrame frame = Frame();
    frame.sky.fogColor = {0.0f, 1.0f, 0.0f};
    frame.sky.fogDensity = SkyDescription::FogDensityForDistance(20.0f);
    frame.meshes.push_back({&white_, glm::mat4(1.0f), glm::vec4(1.0f)});
    const glm::vec4 far = Center(Offscreen().RenderToImage(frame));
    EXPECT_LT(far.r, 0.05f);
    EXPECT_GT(far.g, 0.95f);
    frame.sky.fogDensity = SkyDescription::FogDensityForDistance(2000.0f);
    EXPECT_GT(Center(Offscreen().RenderToImage(frame)).r, 0.95f);
}

TEST_F(MeshRenderTest, FogFollowsDistanceOnSmallMeshesAndAcrossAWideGround) {
    // White all round from the ambient light, level with the ground at 6 m, green fog full at 150 m.
    RenderFrame frame = Frame();
    frame.camera = RenderCamera::LookAt({0.0f, 6.0f, 0.0f}, {0.0f, 6.0f, -100.0f}, 40.0f);
    frame.sky.lightColor = glm::vec3(0.0f);
    frame.sky.ambientSkyColor = frame.sky.ambientGroundColor = glm::vec3(1.0f);
    frame.sky.fogColor = {0.0f, 1.0f, 0.0f};
    frame.sky.fogDensity = SkyDescription::FogDensityForDistance(150.0f);
    const Mesh ground = RenderTestScene::MakeGround(1000.0f, glm::vec4(1.0f));  // two triangles
    frame.meshes.push_back({&ground, glm::mat4(1.0f), glm::vec4(1.0f)});
    const glm::mat4 far = glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, 6.0f, -200.0f}), glm::vec3(3.0f));
    frame.meshes.push_back({&white_, far, glm::vec4(1.0f)});
    const Image image = Offscreen().RenderToImage(frame);
    Keep(image, "fog_small_and_wide");

    const glm::vec4 box = Center(image);
    EXPECT_GT(box.g, 0.95f) << "a small box 200 m off is lost in the fog";
    EXPECT_LT(box.r, 0.05f);
    // The ground's corners are all a kilometre off: its near part is clear only if fog is worked out
    // across the triangle, not blended from its corners.
    const glm::vec4 near = image.MeanColor(image.width / 2 - 3, image.height - 6, 6, 6);  // about 17 m
    EXPECT_GT(near.r, 0.85f) << "the ground at the camera's feet";
    const glm::vec4 horizon = image.MeanColor(image.width / 2 + 40, image.height / 2 + 12, 6, 4);
    EXPECT_LT(horizon.r, 0.1f) << "the ground towards the horizon";
}

TEST_F(MeshRenderTest, GpuCopiesOfMeshesNoLongerDrawnAreFreed) {
    RenderFrame frame = Frame();
    Mesh once = white_;
    frame.meshes.push_back({&once, glm::mat4(1.0f), glm::vec4(1.0f)});
    Offscreen().Render(frame);
    const int cached = Stats().cachedMeshes;
    RenderFrame nothing;
    nothing.viewportSize = Offscreen().Size();
    for (uint64_t i = 0; i < Renderer::kMeshIdleFrames + 61; ++i)
        Offscreen().renderer().Render(nothing);
    EXPECT_LT(Stats().cachedMeshes, cached);
}

TEST_F(MeshRenderTest, AdditiveParticlesBrightenAndAlphaSmokeCovers) {
    RenderFrame frame = Frame();
    frame.sky = SkyDescription::Night();
    frame.sky.fogDensity = 0.0f;
    const glm::vec4 before = Center(Offscreen().RenderToImage(frame));
    BillboardDraw fire;
    fire.position = {0.0f, 5.0f, 0.0f};
    fire.size = 3.0f;
    fire.color = {1.0f, 0.5f, 0.1f, 1.0f};
    fire.blend = BillboardBlend::Additive;
    frame.billboards.push_back(fire);
    const glm::vec4 lit = Center(Offscreen().RenderToImage(frame));
    EXPECT_GT(lit.r, before.r + 0.5f);

    BillboardDraw smoke = fire;
    smoke.position.y = 8.0f;  // nearer the camera, over the fire
    smoke.shape = BillboardShape::Square;
    smoke.blend = BillboardBlend::Alpha;
    smoke.color = {0.5f, 0.5f, 0.5f, 1.0f};
    frame.billboards.push_back(smoke);
    const glm::vec4 covered = Center(Offscreen().RenderToImage(frame));
    EXPECT_NEAR(covered.r, 0.5f, 0.03f);
    EXPECT_NEAR(covered.b, 0.5f, 0.03f);
}
}  // namespace
