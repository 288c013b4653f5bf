/*
 * Turns an image into one draw command, either a rounded rectangle or an image command that
 * carries the fill. SetFillAmount keeps the amount finite and in range, so Paint can pass it on as
 * it is.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

void UiImage::SetFillAmount(float amount) {
    // Tested before the clamp because std::clamp lets NaN through; infinities are refused too, not
    // clamped to an end.
    if (!std::isfinite(amount)) {
        Log::Warning("ui", "image fill amount that is not a number ignored on '" + gameObject()->name + "'");
        return;
    }
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

SpriteId UiImage::ResolveSprite() const {
    if (sprite.empty()) return SpriteId::None;
    if (auto id = SpriteFromName(sprite)) return *id;
    // Drawn as a plain rectangle, so a misspelt sprite shows up without stopping the game.
    static std::mutex mutex;
    // Painting resolves the name again each time, so remembering it limits the log to one warning
    // per name.
    static std::set<std::string> warned;
    std::lock_guard lock(mutex);
    if (warned.insert(sprite).second) Log::Warning("ui", "no sprite named '" + sprite + "'");
    return SpriteId::None;
}

void UiImage::Paint(const UiRect& rect, float pixelScale, float rotationRadians, UiDrawList& out) const {
    const glm::vec4 c = drawColor();
    if (c.a <= 0.0f || rect.size.x <= 0.0f || rect.size.y <= 0.0f) return;
    if (fillMethod != FillMethod::None && fillAmount_ <= 0.0f) return;
    const SpriteId id = ResolveSprite();

    UiRect box = rect;
    if (preserveAspect && id != SpriteId::None) {
        // A 200 by 80 rectangle gives an 80 by 80 box, 60 pixels in from the left.
        const float side = std::min(rect.size.x, rect.size.y);
        box.position = rect.Center() - glm::vec2(side * 0.5f);
        box.size = glm::vec2(side);
    }
    UiCommand* command = nullptr;
    if (id == SpriteId::None && fillMethod == FillMethod::None && cornerRadius > 0.0f) {
        command = &out.AddRect(box, c, cornerRadius * pixelScale);
    } else {
        command = &out.AddImage(box, id, c);
        command->fill = fillMethod;
        command->fillAmount = fillAmount_;
        // Inverted means anticlockwise for a radial fill, and from the right or the top for the
        // others.
        command->fillInverted = fillMethod == FillMethod::Radial ? !fillClockwise : fillOrigin == 1;
    }
    command->rotationRadians = rotationRadians;
}
