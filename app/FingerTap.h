#pragma once
#include <string>

class Button;

// Presses an interface button as a finger does, through the player input path (PlayerInput): a press
// and a lift at its centre, so the event system routes them as it routes a player's touches (the press is
// seen next frame, the lift the frame after). It first checks that a finger would reach the button.
class FingerTap {
public:
    // False, with the reason in `why`, when no finger could press it: hidden, not interactable, or
    // covered at its centre by something else (a modal panel, a loading cover).
    static bool Tap(const Button& button, std::string* why = nullptr);
    // Whether a tap would reach the button now.
    static bool CanTap(const Button& button, std::string* why = nullptr);
};
