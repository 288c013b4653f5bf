/*
 * Turns the pointer's horizontal place on the bar into a volume in tenths and hands it to the
 * settings panel, by the same path for a press and a drag. The icon is chosen from the fill once a
 * frame, so it follows the bar whoever changed it.
 */
#include "game/menu/VolumeBar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/InputSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "game/menu/Settings.h"

void VolumeBar::OnPointerDown(PointerEventData& eventData) {
    SetFrom(eventData.position.x);
}

void VolumeBar::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;  // the bar follows the finger at once
}

void VolumeBar::OnDrag(PointerEventData& eventData) {
    SetFrom(eventData.position.x);
}

void VolumeBar::SetFrom(float screenX) {
    const auto placement = UiLayout::Place(gameObject(), InputSystem::Current().screenSize());
    Settings* settings = Settings::instance.get();
    if (!placement || !settings) return;
    const float left = placement->Min().x, right = placement->Max().x;
    // A bar without width would divide by zero below. From 100 to 500 pixels, a press at 333 gives
    // 0.5825, stored as 0.6.
    if (right <= left) return;
    // In tenths, as the - and + buttons step: a finger can always reach silence and full volume.
    const float volume =
        std::round(std::clamp((screenX - left) / (right - left), 0.0f, 1.0f) * 10.0f) / 10.0f;
    if (music)
        settings->SetMusicVolume(volume);
    else
        settings->SetSoundVolume(volume);
}

void VolumeBar::LateUpdate() {
    if (fill && icon) icon->sprite = fill->fillAmount() <= 0.0f ? mutedSprite : speakerSprite;
}
