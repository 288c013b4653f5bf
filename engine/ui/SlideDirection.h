#pragma once

// Which way a slider or a scroll bar grows from its minimum to its maximum.
enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// 0 for the x axis, 1 for the y axis.
inline int SlideAxis(SlideDirection d) {
    return d == SlideDirection::LeftToRight || d == SlideDirection::RightToLeft ? 0 : 1;
}

// True when the minimum sits at the right or at the top.
inline bool SlideReversed(SlideDirection d) {
    return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom;
}
