#pragma once

class Runtime;

// "QuitScene": nothing but the component that ends the game.
class QuitSceneBuilder {
public:
    static void Build(Runtime& runtime);
};
