/*
 * Builds a small live scene, a red box seen by a virtual camera, and checks the pixels that reach
 * the offscreen window. RenderSystem is attached to the window first, and its afterDraw hook
 * copies the drawn picture into one Image. The test then compares patches of that image before and
 * after the box is hidden.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/rig/Camera.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/VirtualCamera.h"
#include "tests/render/RenderTestSupport.h"

namespace {

// The whole path a game frame takes: scene objects -> RenderSystem -> window.
class LiveSceneRender : public OffscreenRenderTest {};

TEST_F(LiveSceneRender, TheRigsLiveCameraSeesAMeshRendererUnderTheSky) {
    Runtime rt(RuntimeOptions{false});
    std::string error;
    RenderSystem& render = rt.Get<RenderSystem>();
    ASSERT_TRUE(render.Attach(&Offscreen().window(), &error)) << error;
    Image frame;
    // Runs after a draw and overwrites the same image, so later checks see the latest frame.
    render.afterDraw = [&](glm::ivec2 size) { frame = Screenshot::Capture(size); };

    auto* box = GameObject::Create("Box");
    auto* mesh = box->AddComponent<MeshRenderer>();
    MeshBuilder builder;
    builder.Box(glm::vec3(0), glm::vec3(4), glm::vec4(0.9f, 0.2f, 0.1f, 1));
    mesh->mesh = std::make_shared<Mesh>(builder.Build("box"));

    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->AddComponent<Camera>();
    cameraObject->AddComponent<CameraBrain>();
    // The pose is set on this object only; Main Camera is left where it was created. The box shows
    // up in the middle only if the brain takes over the virtual camera's view.
    auto* view = GameObject::Create("View");
    view->transform.localPosition = {0, 2, 12};
    view->transform.LookAt({0, 0, 0});
    view->AddComponent<VirtualCamera>()->priority = 10;
    rt.RunFrames(3);

    ASSERT_FALSE(frame.Empty());
    // A 20 by 20 patch centred in the frame; a mean over it is steadier than a single pixel.
    glm::vec4 middle = frame.MeanColor(frame.width / 2 - 10, frame.height / 2 - 10, 20, 20);
    glm::vec4 top = frame.MeanColor(0, 0, frame.width, 10);
    EXPECT_GT(middle.r, middle.b + 0.2f) << "the red box fills the middle";
    EXPECT_GT(top.b, top.r) << "the day sky is at the top";
    Keep(frame, "live_scene");

    box->SetActive(false);
    // One more frame refreshes the image, while "middle" still holds the colour from before.
    rt.RunFrames(1);
    glm::vec4 hidden = frame.MeanColor(frame.width / 2 - 10, frame.height / 2 - 10, 20, 20);
    EXPECT_LT(hidden.r, middle.r - 0.2f) << "a hidden object is not drawn";
}

}  // namespace
