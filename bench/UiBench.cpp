/*
 * Times one interface frame, covering pointer routing, layout and painting, on a runtime that
 * holds nothing but the canvases and widgets built here. The tree is built and the finger put down
 * before timing starts; each timed pass then moves the finger, steps the runtime and paints into a
 * draw list. The list and the layout live outside the loop, so creating them is not in the figure.
 */
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"

namespace {

// Both anchors go on one point, so the rectangle hangs from that point at a fixed size instead of
// stretching with its parent. The pointer is returned because a slider needs its fill's rectangle.
RectTransform* AddRect(GameObject* o, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    auto* r = o->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = anchor;
    r->anchoredPosition = position;
    r->sizeDelta = size;
    return r;
}

// A menu-sized interface: 200 widgets on two canvases (a grid of labelled buttons on pages, a column of
// sliders with fills, an overlay), laid out, routed and drawn for one frame while a finger drags a slider.
void BM_UiLayoutAndRouting(benchmark::State& state) {
    Log::SetStderrLevel(LogLevel::Error);
    Runtime rt;
    auto& input = rt.Get<InputSystem>();
    input.SetScreenSize({1280.0f, 720.0f});
    int widgets = 0;
    auto* canvas = GameObject::Create("Menu")->AddComponent<Canvas>();
    for (int page = 0; page < 4; ++page) {
        GameObject* pageObject = GameObject::Create("Page" + std::to_string(page), canvas->gameObject());
        AddRect(pageObject, {0.5f, 0.5f}, {0.0f, 0.0f}, {1600.0f, 900.0f});
        pageObject->AddComponent<UiImage>()->color = {0.1f, 0.1f, 0.2f, 0.8f};
        ++widgets;
        for (int i = 0; i < 20; ++i) {
            GameObject* b = GameObject::Create("Button", pageObject);
            // Five columns by four rows from the top left corner: i = 7 is column 2, row 1, so x =
            // 120 + 480 = 600 and y = -100 - 180 = -280.
            AddRect(b, {0.0f, 1.0f}, {120.0f + 240.0f * (i % 5), -100.0f - 180.0f * (i / 5)},
                    {200.0f, 150.0f});
            b->AddComponent<UiImage>()->sprite = "rounded_panel";
            b->AddComponent<Button>()->onClick.AddListener([] {});
            GameObject* label = GameObject::Create("Label", b);
            auto* text = label->AddComponent<Text>();
            text->text = "LEVEL " + std::to_string(i + 1);
            text->alignment = TextAnchor::MiddleCenter;
            widgets += 2;
        }
    }
    auto* overlay = GameObject::Create("Overlay")->AddComponent<Canvas>();
    overlay->sortingOrder = 1;
    GameObject* lastSlider = nullptr;
    // The pages leave the count at 4 * (1 + 20 * 2) = 164, so 18 sliders of two widgets each bring
    // it to 200. At least one must be made here, since lastSlider is dereferenced below.
    while (widgets < 200) {
        GameObject* s = GameObject::Create("Slider", overlay->gameObject());
        AddRect(s, {1.0f, 0.0f}, {-300.0f, 60.0f + 40.0f * (widgets % 20)}, {500.0f, 30.0f});
        s->AddComponent<UiImage>();
        auto* slider = s->AddComponent<Slider>();
        GameObject* fill = GameObject::Create("Fill", s);
        auto* fillRect = AddRect(fill, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
        fill->AddComponent<UiImage>()->color = {0.0f, 1.0f, 0.0f, 1.0f};
        slider->fillRect = fillRect;
        slider->onValueChanged.AddListener([](float) {});
        lastSlider = s;
        widgets += 2;
    }
    const auto rect = *lastSlider->GetComponent<RectTransform>()->ScreenRect(input.screenSize());
    const glm::vec2 start = rect.position + glm::vec2(10.0f, rect.size.y * 0.5f);
    // The press gets a step of its own before timing, so the timed frames continue a drag already
    // under way.
    input.FeedPointer(0, start, true);
    rt.Step(1.0 / 60.0);

    UiDrawList list;
    UiLayout drawLayout(input.screenSize());  // kept across frames, as the frame's drawing keeps it
    float x = 0.0f;
    for (auto _ : state) {
        // Steps of 7 run up to 406, the first value above 400, then restart at 0, so the finger
        // moves in each frame.
        x = x > 400.0f ? 0.0f : x + 7.0f;
        input.FeedPointer(0, start + glm::vec2(x, 0.0f), true);
        rt.Step(1.0 / 60.0);
        // Without this the list would grow with each pass; it also makes the commands counter
        // below describe the last frame alone.
        list.Clear();
        drawLayout.Build(rt);
        drawLayout.Paint(list);
        benchmark::DoNotOptimize(list.Commands().data());
    }
    state.counters["widgets"] = widgets;
    state.counters["commands"] = static_cast<double>(list.Commands().size());
}
BENCHMARK(BM_UiLayoutAndRouting);

}  // namespace
