#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CampaignPersona.h"

struct FlightRecording;

// What the player or a tool asked for on the command line.
struct AppOptions {
    std::vector<std::string> args;  // the command line as given (a recording keeps it)
    bool help = false;
    bool version = false;
    bool headless = false;
    std::string prefsPath;  // empty: the data folder's
    std::optional<uint64_t> seed;
    double fps = 60.0;
    std::string scene;  // empty: the game's first scene
    std::optional<double> quitAfter;
    std::string platform;  // "android" (default), "ios" or "desktop"
    std::string screenshotPath;
    double screenshotAt = 1.0;
    std::optional<int> level;
    std::optional<int> plane;
    bool autopilot = false;
    bool novicePilot = false;  // with --autopilot: "--pilot novice", a new player's thumb on the stick
    bool timings = false;      // print the start-up timeline after the first frame
    int msaa = -1;             // multisampled edges: -1 picks from the device, 0 none, else samples
    // The 3D world's share of the window's pixels on each axis; empty: chosen from the frame times in a
    // window a player plays in, 1 for pictures and scripts.
    std::optional<float> renderScale;
    int width = 1280;  // the window's size in screen points (headless: the screen's pixels)
    int height = 720;
    bool campaign = false;  // with --autopilot: play all 24 levels from the splash screen
    CampaignPersona persona = CampaignPersona::Default;  // with --campaign: how its player treats videos
    std::string adsProfile;                              // a sandbox ad profile laid over the shipped one
    std::string remoteConfig;                            // a remote values file or http(s) address
    bool offline = false;                                // the device reports no internet
    std::string scenarioPath;  // play this scenario script, then exit with its result
    bool window = false;       // a scenario in a window, drawn frame by frame at the wall clock's pace
    std::optional<int64_t> clockOffset;  // seconds the device clock is moved by
    std::optional<int64_t> deviceClock;  // the device clock at start (Unix seconds), for repeatable runs
    std::string galleryFolder;           // render every model into PNGs there, then exit
    std::string recordPath;              // write the run's recording there when it ends
    std::string replayPath;              // play this recording back
    bool verify = false;                 // with --replay: check the world against the recording
    // The recording being played back (set from replayPath before the game starts).
    std::shared_ptr<const FlightRecording> replay;
    // "hangar24 prefs ...": the words after "prefs"
    bool prefsCommand = false;
    std::vector<std::string> prefsArgs;
};

struct CommandLineResult {
    AppOptions options;
    std::string error;  // one line for stderr when the command line can't be used (exit code 2)
    bool ok() const { return error.empty(); }
};

CommandLineResult ParseCommandLine(const std::vector<std::string>& args);
std::string CommandLineHelp();
