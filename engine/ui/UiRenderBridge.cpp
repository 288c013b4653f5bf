/*
 * Hooks the interface into the renderer through two callbacks, one passing window events to the
 * input and one laying out and painting the interface. Both refer to the runtime's objects without
 * owning them, so the runtime must outlive their use.
 */
#include "engine/ui/UiRenderBridge.h"

#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/UiLayout.h"

void UiRenderBridge::Attach(Runtime& runtime, RenderSystem& render) {
    InputSystem& input = runtime.Get<InputSystem>();
    runtime.Get<EventSystem>();
    if (Window* window = render.window()) input.SetScreenSize(glm::vec2(window->DrawableSize()));

    auto previousSink = std::move(render.eventSink);
    // Wraps the earlier sink, so attaching the same pair twice would feed each event twice.
    render.eventSink = [&input, previousSink](const std::vector<WindowEvent>& events) {
        for (const WindowEvent& e : events)
            input.Feed(e);
        if (previousSink) previousSink(events);
    };

    auto layout = std::make_shared<UiLayout>(input.screenSize());  // kept for its memory
    auto previousBuilder = std::move(render.uiBuilder);
    Runtime* owner = &runtime;
    render.uiBuilder = [owner, &input, layout, previousBuilder](UiDrawList& out, glm::ivec2 viewport) {
        const glm::vec2 size(viewport);
        // An empty viewport keeps the last screen size, so the interface is not laid out for a
        // screen of zero.
        if (size.x > 0.0f && size.y > 0.0f && size != input.screenSize()) input.SetScreenSize(size);
        layout->SetScreenSize(input.screenSize());
        layout->Build(*owner);
        layout->Paint(out);
        if (previousBuilder) previousBuilder(out, viewport);
    };
}
