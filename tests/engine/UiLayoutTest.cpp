/*
 * Checks how canvases and rect transforms turn layout units into screen pixels, and how a tree of
 * widgets becomes a flat list of draw commands. The first tests ask for the canvas scale and for
 * single screen rects, with expected numbers worked out by hand. The later ones build a UiDrawList
 * and look at the order and content of its commands. Layout positions count up from the bottom,
 * while the resulting rects count down from the top of the screen, so many expected y values are
 * the screen height less something.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "tests/engine/UiTestScene.h"

namespace {

// The position is the top left corner in pixels. The tolerance leaves room for float rounding in
// the scale.
void ExpectRect(const UiRect& actual, glm::vec2 position, glm::vec2 size) {
    EXPECT_NEAR(actual.position.x, position.x, 1e-3f);
    EXPECT_NEAR(actual.position.y, position.y, 1e-3f);
    EXPECT_NEAR(actual.size.x, size.x, 1e-3f);
    EXPECT_NEAR(actual.size.y, size.y, 1e-3f);
}

TEST(UiCanvasScaleTest, ReferenceResolutionScalesToTheScreenBlendingWidthAndHeight) {
    Runtime rt;
    Canvas* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
    };
    // The canvas keeps its default reference, which these numbers take as 1920x1080. For 2400x1080
    // the width ratio is 1.25 and the height ratio 1. An even match multiplies their square roots,
    // giving about 1.118, where a plain average would give 1.125. An empty screen gives 1, so the
    // layout does not collapse to nothing.
    const std::vector<Case> cases = {
        {{1920.0f, 1080.0f}, 0.5f, 1.0f},
        {{960.0f, 540.0f}, 0.5f, 0.5f},
        {{2400.0f, 1080.0f}, 0.0f, 1.25f},  // matching width only
        {{2400.0f, 1080.0f}, 1.0f, 1.0f},   // matching height only
        {{2400.0f, 1080.0f}, 0.5f, std::sqrt(1.25f)},
        {{0.0f, 0.0f}, 0.5f, 1.0f},  // no screen yet
    };
    for (const Case& c : cases) {
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFor(c.screen), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
    }
}

// Made for 1920x1080; the same layout on a screen half as big is the same picture at half the size.
TEST(UiAnchorLayoutTest, AnchorsAndPivotsPlaceRectsAtTwoWindowSizes) {
    struct Case {
        glm::vec2 screen;
        glm::vec2 cornerPosition, cornerSize;  // top-right badge
        glm::vec2 barPosition, barSize;        // bottom bar with side margins
        glm::vec2 innerPosition, innerSize;    // child filling the badge less a 10-unit border
    };
    const std::vector<Case> cases = {
        {{1920.0f, 1080.0f},
         {1700.0f, 20.0f},
         {200.0f, 100.0f},
         {50.0f, 970.0f},
         {1820.0f, 80.0f},
         {1710.0f, 30.0f},
         {180.0f, 80.0f}},
        {{960.0f, 540.0f},
         {850.0f, 10.0f},
         {100.0f, 50.0f},
         {25.0f, 485.0f},
         {910.0f, 40.0f},
         {855.0f, 15.0f},
         {90.0f, 40.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.x);
        Runtime rt;
        auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();

        auto* corner = GameObject::Create("Corner", canvas->gameObject())->AddComponent<RectTransform>();
        // Anchors and pivot all sit at the top right, so the offset moves that corner 20 units in
        // from both edges: left is 1920 - 20 - 200 = 1700 and top is 20.
        corner->anchorMin = corner->anchorMax = corner->pivot = glm::vec2(1.0f);
        corner->anchoredPosition = {-20.0f, -20.0f};
        corner->sizeDelta = {200.0f, 100.0f};

        auto* bar = GameObject::Create("Bar", canvas->gameObject())->AddComponent<RectTransform>();
        bar->anchorMin = {0.0f, 0.0f};
        bar->anchorMax = {1.0f, 0.0f};
        bar->pivot = {0.5f, 0.0f};
        bar->anchoredPosition = {0.0f, 30.0f};
        // Where the anchors are apart, sizeDelta is added to the distance between them: the width
        // is 1920 - 100 = 1820, centred by the pivot with 50 on each side. In height the anchors
        // meet, so 80 is the height itself, and the top is 1080 - 30 - 80 = 970.
        bar->sizeDelta = {-100.0f, 80.0f};

        auto* inner = GameObject::Create("Inner", corner->gameObject())->AddComponent<RectTransform>();
        inner->Stretch();
        // The rect fills its parent on both axes, and 20 less in size leaves 10 on each side: 1700
        // + 10 = 1710 across and 180 wide.
        inner->sizeDelta = {-20.0f, -20.0f};

        // ScreenRect returns an optional, which has a value here because the rects sit under a
        // canvas.
        ExpectRect(*corner->ScreenRect(c.screen), c.cornerPosition, c.cornerSize);
        ExpectRect(*bar->ScreenRect(c.screen), c.barPosition, c.barSize);
        ExpectRect(*inner->ScreenRect(c.screen), c.innerPosition, c.innerSize);
    }
}

TEST(UiAnchorLayoutTest, LocalScaleGrowsARectAndItsChildrenAroundThePivot) {
    UiTestScene scene;
    GameObject* parent = scene.Box("Parent", nullptr, {100.0f, 100.0f}, {100.0f, 50.0f});
    // Only the pivot changes and the anchored position stays, so (100, 100) becomes the centre.
    // Unscaled, the rect would span 50 to 150 across and 75 to 125 up.
    parent->GetComponent<RectTransform>()->pivot = glm::vec2(0.5f);
    parent->transform.localScale = glm::vec3(2.0f);
    GameObject* child = GameObject::Create("Child", parent);  // no rect of its own: fills the parent
    auto* grandchild = scene.Box("Grandchild", child, {10.0f, 10.0f}, {20.0f, 20.0f});

    const glm::vec2 screen = scene.input.screenSize();
    // The pivot stays at (100, 100) from the bottom left; the rect doubles around it.
    ExpectRect(*parent->GetComponent<RectTransform>()->ScreenRect(screen), {0.0f, 1080.0f - 150.0f},
               {200.0f, 100.0f});
    // 10 units in from the parent's bottom left (0, 50) are 20 pixels at twice the scale.
    ExpectRect(*grandchild->GetComponent<RectTransform>()->ScreenRect(screen), {20.0f, 1080.0f - 110.0f},
               {40.0f, 40.0f});
    // A rect with no canvas above it has no place on the screen, so callers must check for an
    // empty result.
    EXPECT_FALSE(GameObject::Create("Loose")->AddComponent<RectTransform>()->ScreenRect(screen).has_value());
}

// Keeps the order of the list, so comparing the colours compares the drawing order.
std::vector<glm::vec4> ImageColours(const UiDrawList& list) {
    std::vector<glm::vec4> out;
    for (const UiCommand& c : list.Commands())
        if (c.kind == UiCommandKind::Image) out.push_back(c.color);
    return out;
}

TEST(UiDrawListTest, CanvasesDrawBySortingOrderThenHierarchyAndHiddenPartsDrawNothing) {
    Runtime rt;
    auto canvasWithImage = [](const char* name, int order, glm::vec4 colour) {
        auto* canvas = GameObject::Create(name)->AddComponent<Canvas>();
        canvas->sortingOrder = order;
        GameObject::Create("Image", canvas->gameObject())->AddComponent<UiImage>()->color = colour;
        return canvas;
    };
    const glm::vec4 red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1);
    // Made first but with the highest order, so it must be drawn last. The two canvases with order
    // 0 keep the order in which they were made.
    Canvas* top = canvasWithImage("Top", 5, red);
    canvasWithImage("Bottom", 0, green);
    Canvas* later = canvasWithImage("LaterBottom", 0, blue);

    UiDrawList list;
    BuildUiDrawList(rt, {800.0f, 600.0f}, list);
    EXPECT_EQ(ImageColours(list), (std::vector<glm::vec4>{green, blue, red}));

    // Two ways to hide: switching off the canvas component drops its whole content, and
    // deactivating the object drops the image on it. Only the green one is left.
    top->SetEnabled(false);
    later->gameObject()->GetChild(0)->SetActive(false);
    list.Clear();
    BuildUiDrawList(rt, {800.0f, 600.0f}, list);
    EXPECT_EQ(ImageColours(list), std::vector<glm::vec4>{green});
}

TEST(UiDrawListTest, WidgetsBecomeScaledCommandsAndAMaskClipsOnlyTheChildren) {
    UiTestScene scene({960.0f, 540.0f});
    scene.canvas->referenceResolution = {1920.0f, 1080.0f};  // half scale
    GameObject* panel = scene.Panel("Panel", nullptr, {0.0f, 0.0f}, {400.0f, 200.0f});
    panel->AddComponent<RectMask>();
    auto* bar = scene.Panel("Bar", panel, {0.0f, 0.0f}, {400.0f, 20.0f})->GetComponent<UiImage>();
    bar->fillMethod = FillMethod::Horizontal;
    // Origin 1 on a horizontal fill starts from the right, which the command carries as
    // fillInverted.
    bar->fillOrigin = 1;
    bar->SetFillAmount(1.7f);
    auto* label = scene.Box("Label", panel, {0.0f, 100.0f}, {400.0f, 100.0f})->AddComponent<Text>();
    label->text = "SCORE";
    label->fontSize = 40.0f;
    label->alignment = TextAnchor::MiddleCenter;

    UiDrawList list;
    BuildUiDrawList(scene.rt, scene.input.screenSize(), list);
    std::vector<UiCommandKind> kinds;
    for (const UiCommand& c : list.Commands())
        kinds.push_back(c.kind);
    // The panel's own image comes before PushClip, so the mask does not cut it. Its children lie
    // between PushClip and PopClip, and the pair must stay balanced or the clip would reach later
    // widgets.
    EXPECT_EQ(kinds,
              (std::vector<UiCommandKind>{UiCommandKind::Image, UiCommandKind::PushClip, UiCommandKind::Image,
                                          UiCommandKind::Text, UiCommandKind::PopClip}));
    const auto& commands = list.Commands();
    // At half scale the 400x200 panel is 200x100 pixels. It stands on the bottom edge, so its top
    // is 540 - 100 = 440.
    ExpectRect(commands[1].rect, {0.0f, 440.0f}, {200.0f, 100.0f});
    EXPECT_EQ(commands[2].fillAmount, 1.0f);  // kept in range
    EXPECT_TRUE(commands[2].fillInverted);    // from the right
    EXPECT_FLOAT_EQ(commands[3].fontSize, 20.0f);
    EXPECT_EQ(commands[3].align, TextAlign::Center);
    EXPECT_EQ(commands[3].verticalAlign, TextVerticalAlign::Middle);
}

}  // namespace
