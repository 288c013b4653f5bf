/*
 * Apply puts back the position, width and font sizes that Bind saved once, measures the element
 * and its neighbours in screen pixels, and writes any shift or narrowing back in canvas units.
 * Starting from the saved values keeps repeated runs from adding up. LateUpdate runs it again only
 * when the screen size or the element's own text differs from the last run.
 */
#include "game/presentation/SideClearance.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

void SideClearance::OnEnable() {
    appliedFor_ = glm::vec2(-1.0f);  // the screen or the text may have changed while it was hidden
    Apply(InputSystem::Current().screenSize());
}

void SideClearance::LateUpdate() {
    const glm::vec2 screen = InputSystem::Current().screenSize();
    if (screen != appliedFor_ || OwnText() != appliedText_) Apply(screen);
}

bool SideClearance::Bind() {
    // Reads the layout once only: a later read would take an already shifted position and shrunken
    // fonts for the laid-out ones.
    if (rect_) return true;
    rect_ = gameObject()->GetComponent<RectTransform>();
    if (!rect_) return false;
    // The first time: as the builder laid it out.
    laidOutX_ = rect_->anchoredPosition.x;
    laidOutWidth_ = rect_->sizeDelta.x;
    for (Text* text : gameObject()->GetComponentsInChildren<Text>(true)) {
        const auto* own = text->gameObject()->GetComponent<RectTransform>();
        // Its own text, and those that stretch across it; a label of fixed width keeps its size.
        if (text->gameObject() == gameObject() || (own && own->anchorMin.x != own->anchorMax.x))
            texts_.emplace_back(text, text->fontSize);
    }
    return true;
}

std::string SideClearance::OwnText() const {
    const Text* text = gameObject()->GetComponent<Text>();
    return text ? text->text : std::string();
}

void SideClearance::Apply(glm::vec2 screenSize) {
    // Recorded before the early returns, so an element that can't be placed is not tried again
    // every frame, only after a change or when next shown.
    appliedFor_ = screenSize;
    appliedText_ = OwnText();
    if (!Bind()) return;
    rect_->anchoredPosition.x = laidOutX_;
    rect_->sizeDelta.x = laidOutWidth_;
    for (auto& [text, size] : texts_)
        if (text) text->fontSize = size;
    const auto placed = UiLayout::Place(gameObject(), screenSize);
    if (!placed || placed->scale.x <= 0.0f) return;
    const glm::vec2 low = placed->Min(), high = placed->Max();
    const float gapPixels = gap * placed->scale.x;
    float roomLow = 0.0f, roomHigh = screenSize.x;
    auto sameHeight = [&](const UiPlacement& other) {
        // Strict comparisons: a neighbour whose edge merely touches this height band does not
        // count.
        return other.Min().y < high.y && low.y < other.Max().y;
    };
    for (const Ref<GameObject>& side : besideLeft)
        if (auto other = side ? UiLayout::Place(side.get(), screenSize) : std::nullopt;
            other && sameHeight(*other))
            roomLow = std::max(roomLow, other->Max().x + gapPixels);
    for (const Ref<GameObject>& side : besideRight)
        if (auto other = side ? UiLayout::Place(side.get(), screenSize) : std::nullopt;
            other && sameHeight(*other))
            roomHigh = std::min(roomHigh, other->Min().x - gapPixels);
    // It stays as laid out when it already fits, and also when the neighbours leave no room at all
    // between them.
    if ((low.x >= roomLow && high.x <= roomHigh) || roomHigh <= roomLow) return;

    const float width = std::min(high.x - low.x, roomHigh - roomLow);
    // With room from 100 to 500, an element at 50 to 350 has its centre moved from 200 to 250. One
    // 600 wide is cut to 400, and both limits meet at 300.
    const float centre = std::clamp((low.x + high.x) * 0.5f, roomLow + width * 0.5f, roomHigh - width * 0.5f);
    // The pivot stays put while the width changes; then the whole moves to the wanted centre.
    const float pivotX = low.x + placed->pivot.x * (high.x - low.x);
    // Where the centre lands from the width change alone. For an element at 50 to 650 cut to 400
    // with its pivot at the left edge, that is 250, so reaching 300 takes a shift of 50 pixels.
    const float newCentre = pivotX - placed->pivot.x * width + width * 0.5f;
    rect_->sizeDelta.x = laidOutWidth_ - ((high.x - low.x) - width) / placed->scale.x;
    rect_->anchoredPosition.x = laidOutX_ + (centre - newCentre) / placed->scale.x;
    FitTexts(screenSize);
}

void SideClearance::FitTexts(glm::vec2 screenSize) {
    for (auto& entry : texts_) {
        auto& text = entry.first;  // named, not bound: the browser build's compiler can't capture bindings
        const auto size = entry.second;
        if (!text) continue;
        const auto* rect = text->gameObject()->GetComponent<RectTransform>();
        const glm::vec2 room = rect ? rect->Size(screenSize) : glm::vec2(0.0f);
        if (room.x <= 0.0f || room.y <= 0.0f) continue;
        auto fits = [&] {
            // A wrapping text is measured at the width it has, so a lack of room shows as extra
            // height; one that doesn't wrap is given no width limit.
            const glm::vec2 wanted = text->PreferredSize(text->wrap ? room.x : 0.0f);
            return wanted.x <= room.x + 0.5f && wanted.y <= room.y + 0.5f;
        };
        // The limit is checked before each step, so at 0.75 the sixth step is the last and leaves
        // about 0.735 of the laid-out size.
        while (!fits() && text->fontSize > size * smallestFont)
            text->fontSize *= 0.95f;
    }
}
