#pragma once

class RenderSystem;
class Runtime;

// Connects a runtime's interface and input to its window. The window's events feed the InputSystem
// (an event sink set earlier still gets them after), and every drawn frame gets the interface's draw
// commands for the window's drawable size (a UI builder set earlier still draws, on top). Create the
// RenderSystem before the first scene so its events are read before touches are latched each frame.
class UiRenderBridge {
public:
    static void Attach(Runtime& runtime, RenderSystem& render);
};
