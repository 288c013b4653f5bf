#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/store/PrefsEntry.h"

// Everything that entered one run of the game, as the flight recorder keeps it and a replay reads it:
// the start (command line, a digest of the game data, the seed, the device clock, the stored settings)
// and, frame by frame, what came from outside the game's code. A frame that brings nothing new
// writes nothing: a frame time is written when it changes, inputs as they came.
//
// On disk it is text, one thing a line, each line led by the frames since the line before:
//   hangar24 recording 1
//   start {"args":[...],"data":"...","seed":7,"clock":1767225600,"prefs":[["Cash","int","100"]]}
//   1 d 0.016666666666666666      frame time
//   0 i P 0 640 360 1             input: pointer 0 pressed at window pixel (640, 360)
//   3 a 1 "{...}"                 an outside answer, by its ticket
//   57 w 9a3c... 4:8d1e02aa 9:...  the world's digest, and the objects that changed since the last one
//   end 36000
struct FlightRecording {
    struct Start {
        std::vector<std::string> args;
        std::string dataDigest;
        uint64_t seed = 0;
        int64_t deviceClock = 0;
        int network = 0;                    // the internet reachability at the start
        glm::vec2 screen{1280.0f, 720.0f};  // the input's screen size at the start
        std::string scene;                  // the first scene built
        bool windowed = false;              // the run had a window (a session someone played)
        std::vector<PrefsEntry> prefs;
    };
    // Kinds: 'd' frame time, 'i' input, 'c' device clock, 'n' internet reachability, 'a' outside answer,
    // 'p' ad profile switch, 's' a stored setting set by a script, 'r' random seed, 'b' app switch
    // (0 to the background, 1 back), 'u' autopilot taking the stick, 'U' letting it go, 'x' the game
    // closed (or killed) and started again, 'w' world digest.
    struct Event {
        int64_t frame = 0;
        char kind = 0;
        std::string payload;
    };

    Start start;
    std::deque<Event> events;  // in frame order
    int64_t endFrame = 0;      // the last frame of the run
    int64_t firstFrame = 1;    // later than 1 when the start of a long session was let go

    std::string Write() const;
    bool WriteTo(const std::string& path, std::string* error) const;
    // Refuses (with the line at fault) a file that is not a recording this game can play.
    static std::optional<FlightRecording> Read(const std::string& text, std::string* error);
    static std::optional<FlightRecording> ReadFrom(const std::string& path, std::string* error);
};
