#pragma once
#include <cstdint>
#include <string>

#include "app/ScenarioCondition.h"
#include "app/ScenarioTarget.h"

// One line of a scenario script, checked and read.
struct ScenarioStep {
    enum class Kind {
        Start,           // start SCENE
        PrefsSet,        // prefs set KEY int|float|text VALUE
        Seed,            // seed N
        Press,           // press TARGET [refused]
        Hold,            // hold TARGET S
        Drag,            // drag TARGET DX DY S, or drag X Y DX DY S
        Tap,             // tap X Y
        Key,             // key NAME [S]
        Touches,         // touches N
        Wait,            // wait S
        WaitReal,        // wait real S
        WaitUntil,       // wait until [not] CONDITION within S
        During,          // during S expect [not] CONDITION
        Clock,           // clock +25h
        ClockAt,         // clock at 2027-01-02T23:59:59Z
        Network,         // network off|on
        Ads,             // ads PROFILE
        Background,      // background
        Foreground,      // foreground
        Restart,         // restart [clock +N]
        Kill,            // kill [clock +N]
        Autopilot,       // autopilot
        AutopilotUntil,  // autopilot until [not] CONDITION within S
        Mark,            // mark NAME
        Expect,          // expect [not] CONDITION
        Screenshot,      // screenshot FILE
    };
    Kind kind = Kind::Wait;
    int line = 0;
    std::string source;  // the included file the line is in; empty: the script itself
    std::string via;     // "do NAME at LINE" for the lines of a block played by `do`
    std::string text;    // the line as written, without its comment

    std::string name;      // Start: the scene; PrefsSet, Key: the key; Ads: the profile; Screenshot: file;
                           // Mark: its name
    std::string kindWord;  // PrefsSet: int, float or text
    std::string value;     // PrefsSet: as written
    int intValue = 0;      // PrefsSet int
    float floatValue = 0;  // PrefsSet float
    ScenarioTarget target;
    ScenarioCondition condition;
    double seconds = 0.0;
    double x = 0.0, y = 0.0;    // Tap, and a Drag from a screen point: 1280 x 720 pixels from the bottom left
    bool atPoint = false;       // Drag: from x, y rather than from a target
    double dx = 0.0, dy = 0.0;  // Drag: pixels, right and up
    int64_t count = 0;          // Seed, Touches; Clock, Restart, Kill: seconds to move by; ClockAt: Unix s
    bool on = false;            // Network
    bool refused = false;       // Press: the press is expected not to reach the target
};
