#include <vector>

#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRenderBridge.h"
#include "tests/engine/UiTestScene.h"

namespace {

// Headless the render system never polls a window, so the test plays the window: it hands events to
// the sink and asks the builder for a frame's interface, as the render system does each frame.
TEST(UiRenderBridgeTest, WindowEventsBecomeTouchesAndFramesGetTheInterfaceOverEarlierHooks) {
    UiTestScene scene({800.0f, 600.0f});
    auto& render = scene.rt.Get<RenderSystem>();
    int earlierSinkCalls = 0;
    render.eventSink = [&](const std::vector<WindowEvent>&) { ++earlierSinkCalls; };
    render.uiBuilder = [](UiDrawList& out, glm::ivec2) {
        out.AddRect({{0.0f, 0.0f}, {5.0f, 5.0f}}, glm::vec4(1.0f));
    };
    UiRenderBridge::Attach(scene.rt, render);

    auto* button = scene.Panel("Play", nullptr, {100.0f, 100.0f}, {200.0f, 100.0f})->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    WindowEvent resize;
    resize.type = WindowEventType::Resized;
    resize.drawableSize = {1600, 1200};
    render.eventSink({resize});
    WindowEvent press;
    press.type = WindowEventType::MouseDown;
    press.button = 1;
    press.position = scene.WindowCentre(button->gameObject());
    WindowEvent release = press;
    release.type = WindowEventType::MouseUp;
    render.eventSink({press});
    scene.Frame();
    render.eventSink({release});
    scene.Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(earlierSinkCalls, 3);

    UiDrawList list;
    render.uiBuilder(list, {1600, 1200});
    ASSERT_EQ(list.Commands().size(), 2u);
    EXPECT_EQ(list.Commands()[0].kind, UiCommandKind::Image);  // the button, at twice the size
    EXPECT_EQ(list.Commands()[0].rect.size, glm::vec2(400.0f, 200.0f));
    EXPECT_EQ(list.Commands()[1].kind, UiCommandKind::Rect);  // the earlier builder's, on top
}

}  // namespace
