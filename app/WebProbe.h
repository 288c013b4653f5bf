#pragma once
#include <memory>
#include <string>

class LogCapture;
class Runtime;

// What a browser test asks the running game, in the scenario language's own words, so that it can
// act as a player with real touches: "expect CONDITION" answers whether the condition holds now, and
// "press TARGET" answers where a finger would press the target (pixels of the screen from its top-left
// corner, with the screen's size), or why it can't. Answers are one line of JSON. The page reaches it
// as Module.ccall("hangar24_probe", ...); nothing in the game calls it.
class WebProbe {
public:
    explicit WebProbe(Runtime& runtime);
    ~WebProbe();
    std::string Answer(const std::string& request) const;

    // The one probe of the page's game (the browser build's GameApp installs it).
    static void Install(Runtime& runtime);

private:
    Runtime& runtime_;
    std::unique_ptr<LogCapture> log_;
};
