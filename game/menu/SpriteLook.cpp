/*
 * Copies a look's sprite and tint onto an image, skipping null.
 */
#include "game/menu/SpriteLook.h"

#include "engine/ui/UiImage.h"

void SpriteLook::ApplyTo(UiImage* image) const {
    if (!image) return;
    image->sprite = sprite;
    image->color = color;
}
