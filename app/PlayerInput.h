#pragma once
#include <optional>
#include <string>

#include <glm/glm.hpp>

class GameObject;
class ScrollBar;

// How the autopilot and scenario scripts touch the game: fingers and keys go into the input system,
// so the event system routes them exactly as a player's (what covers a button takes the touch); the
// flight levers and the stick are set the way their on-screen controls set them. Nothing here calls a
// handler or moves the plane directly. Points are screen pixels from the bottom left, y up.
class PlayerInput {
public:
    // The centre of an interface object as laid out for the current screen; empty when no canvas is
    // above it.
    static std::optional<glm::vec2> CentreOf(const GameObject& object);

    static void FingerDown(int finger, glm::vec2 point);
    static void FingerMove(int finger, glm::vec2 point);
    static void FingerUp(int finger, glm::vec2 point);
    // A quick tap: down and up before the next frame, which reads as a press and then a release.
    static void Tap(int finger, glm::vec2 point);
    // Taps the centre of an interface object; false when it has no place on the screen.
    static bool TapCentreOf(const GameObject& object, int finger = 0);

    static void Key(const std::string& name, bool down);

    // The throttle or brake lever, where a finger would leave it (0..1).
    static void SetLever(ScrollBar& lever, float value);
    // The pilot's stick, each -1..1, held until set again.
    static void SetStick(float pitch, float roll, float yaw);
};
