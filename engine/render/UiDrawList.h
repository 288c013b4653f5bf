#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"

// A rectangle of the screen in pixels, from the top left of the drawable area.
struct UiRect {
    glm::vec2 position{0.0f};  // top-left corner
    glm::vec2 size{0.0f};

    glm::vec2 Center() const { return position + size * 0.5f; }
    bool Contains(const glm::vec2& point) const {
        return point.x >= position.x && point.y >= position.y && point.x < position.x + size.x &&
               point.y < position.y + size.y;
    }
};

// How much of an image shows, as a health bar or a countdown dial does.
enum class FillMethod {
    None,
    Horizontal,  // from the left (inverted: from the right)
    Vertical,    // from the bottom (inverted: from the top)
    Radial,      // clockwise from twelve o'clock (inverted: anticlockwise)
};

enum class TextVerticalAlign { Top, Middle, Bottom };

enum class UiCommandKind { Rect, Image, Text, PushClip, PopClip };

// One thing the interface draws. Commands draw in list order, later ones on top.
struct UiCommand {
    UiCommandKind kind = UiCommandKind::Rect;
    UiRect rect;
    glm::vec4 color{1.0f};
    float rotationRadians = 0.0f;  // rects and images turn around their centre, clockwise on screen

    // Rect
    float cornerRadius = 0.0f;

    // Image
    SpriteId sprite = SpriteId::None;
    FillMethod fill = FillMethod::None;
    float fillAmount = 1.0f;
    bool fillInverted = false;

    // Text: laid out inside `rect`, which it is aligned in and (when wrapping) wraps to.
    std::string text;
    float fontSize = 24.0f;
    FontStyle fontStyle = FontStyle::Regular;
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    bool wrap = false;
    float lineSpacing = 1.0f;
};

// The interface of one frame, in pixels, origin at the top left, drawn over the 3D scene.
class UiDrawList {
public:
    UiCommand& AddRect(const UiRect& rect, const glm::vec4& color, float cornerRadius = 0.0f);
    UiCommand& AddImage(const UiRect& rect, SpriteId sprite, const glm::vec4& color = glm::vec4(1.0f));
    UiCommand& AddText(const UiRect& box, std::string text, float fontSize, const glm::vec4& color,
                       TextAlign align = TextAlign::Left,
                       TextVerticalAlign verticalAlign = TextVerticalAlign::Top);
    // Later commands only draw inside the rectangle (intersected with the clip already in force) until
    // the matching PopClip.
    void PushClip(const UiRect& rect);
    void PopClip();

    const std::vector<UiCommand>& Commands() const { return commands_; }
    bool Empty() const { return commands_.empty(); }
    void Clear() { commands_.clear(); }

private:
    std::vector<UiCommand> commands_;
};
