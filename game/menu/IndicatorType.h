#pragma once

// How the daily reward buttons show the calendar: by sprite, by colour, by which one can be pressed, or by
// a collected mark per day.
enum class IndicatorType { Sprite = 0, Color = 1, Interactible = 2, EnableObject = 3 };
