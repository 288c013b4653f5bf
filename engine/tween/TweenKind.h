#pragma once

// What a tween animates on its object. Vector kinds read from/to as x, y, z; Color as r, g, b, a;
// the scalar kinds (Alpha, Fill) read x; Text types its end text and ignores from/to.
enum class TweenKind {
    Position,  // local position
    Rotation,  // local Euler angles in degrees, interpolated as angles so a tween can spin past 360
    Scale,     // local scale
    Color,     // the colour of the object's ITweenColorTarget
    Alpha,     // only the alpha of that colour
    Fill,      // the fill amount of the object's ITweenFillTarget (image fill, slider value)
    Text,      // types the end text into the object's ITweenTextTarget, character by character
};
