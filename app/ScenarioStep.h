#pragma once
#include <cstdint>
#include <string>

#include "app/ScenarioCondition.h"
#include "app/ScenarioTarget.h"

// One line of a scenario script, checked and read.
struct ScenarioStep {
    enum class Kind {
        Start,       // start SCENE
        PrefsSet,    // prefs set KEY int|float|text VALUE
        Seed,        // seed N
        Press,       // press TARGET
        Hold,        // hold TARGET S
        Drag,        // drag TARGET DX DY S
        Key,         // key NAME [S]
        Touches,     // touches N
        Wait,        // wait S
        WaitReal,    // wait real S
        WaitUntil,   // wait until CONDITION within S
        Clock,       // clock +25h
        Network,     // network off|on
        Ads,         // ads PROFILE
        Background,  // background
        Foreground,  // foreground
        Autopilot,   // autopilot
        Expect,      // expect CONDITION
        Screenshot,  // screenshot FILE
    };
    Kind kind = Kind::Wait;
    int line = 0;
    std::string text;  // the line as written, without its comment

    std::string
        name;  // Start: the scene; PrefsSet: the key; Key: the key; Ads: the profile; Screenshot: file
    std::string kindWord;  // PrefsSet: int, float or text
    std::string value;     // PrefsSet
    ScenarioTarget target;
    ScenarioCondition condition;
    double seconds = 0.0;
    double dx = 0.0, dy = 0.0;  // Drag: pixels, right and up
    int64_t count = 0;          // Seed, Touches; Clock: seconds to move by
    bool on = false;            // Network
};
