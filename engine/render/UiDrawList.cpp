/*
 * Records a frame's interface as a flat list of commands, appending one per call and drawing
 * nothing itself. The Add methods return the new command so that the caller can set further
 * fields, such as rotation or fill; that reference points into the vector and is valid until the
 * next command is added or the list is cleared.
 */
#include "engine/render/UiDrawList.h"

UiCommand& UiDrawList::AddRect(const UiRect& rect, const glm::vec4& color, float cornerRadius) {
    UiCommand& command = commands_.emplace_back();
    command.kind = UiCommandKind::Rect;
    command.rect = rect;
    command.color = color;
    command.cornerRadius = cornerRadius;
    return command;
}

UiCommand& UiDrawList::AddImage(const UiRect& rect, SpriteId sprite, const glm::vec4& color) {
    UiCommand& command = commands_.emplace_back();
    command.kind = UiCommandKind::Image;
    command.rect = rect;
    command.sprite = sprite;
    command.color = color;
    return command;
}

UiCommand& UiDrawList::AddText(const UiRect& box, std::string text, float fontSize, const glm::vec4& color,
                               TextAlign align, TextVerticalAlign verticalAlign) {
    UiCommand& command = commands_.emplace_back();
    command.kind = UiCommandKind::Text;
    command.rect = box;
    command.text = std::move(text);
    command.fontSize = fontSize;
    command.color = color;
    command.align = align;
    command.verticalAlign = verticalAlign;
    return command;
}

void UiDrawList::PushClip(const UiRect& rect) {
    UiCommand& command = commands_.emplace_back();
    command.kind = UiCommandKind::PushClip;
    command.rect = rect;
}

// Balance with PushClip is not checked here; the pop is recorded even when no clip is open.
void UiDrawList::PopClip() {
    commands_.emplace_back().kind = UiCommandKind::PopClip;
}
