/*
 * Measures a label and turns it into a single text draw command. Paint splits the nine-way anchor
 * into a horizontal and a vertical part, then sets on the command what AddText does not take.
 */
#include "engine/ui/Text.h"

#include "engine/render/TextLayout.h"

namespace {
TextAlign HorizontalOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return TextAlign::Center;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return TextAlign::Right;
        // Covers the three left anchors.
        default:
            return TextAlign::Left;
    }
}

TextVerticalAlign VerticalOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return TextVerticalAlign::Middle;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return TextVerticalAlign::Bottom;
        default:
            return TextVerticalAlign::Top;
    }
}
}  // namespace

// fontSize goes in without the pixelScale that Paint applies, which keeps the result in canvas
// units.
glm::vec2 Text::PreferredSize(float wrapWidth) const {
    return MeasureText(text, fontSize, bold ? FontStyle::Bold : FontStyle::Regular, wrapWidth);
}

void Text::Paint(const UiRect& rect, float pixelScale, float rotationRadians, UiDrawList& out) const {
    const glm::vec4 c = drawColor();
    if (text.empty() || c.a <= 0.0f || fontSize <= 0.0f) return;
    // Canvas units become pixels here: a fontSize of 24 at a pixelScale of 2 is drawn at 48.
    UiCommand& command =
        out.AddText(rect, text, fontSize * pixelScale, c, HorizontalOf(alignment), VerticalOf(alignment));
    command.wrap = wrap;
    command.fontStyle = bold ? FontStyle::Bold : FontStyle::Regular;
    command.lineSpacing = lineSpacing;
    command.rotationRadians = rotationRadians;
}
