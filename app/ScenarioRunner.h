#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/ScenarioHistory.h"
#include "app/ScenarioScript.h"

class LogCapture;
class RenderSystem;
class Runtime;
class ScenarioWorld;
struct ScenarioCheck;

// What the runner needs of the application that hosts it.
struct ScenarioHost {
    Runtime* runtime = nullptr;
    RenderSystem* render = nullptr;  // null: headless, no frames are drawn
    double fps = 60.0;
    bool paced = false;  // a window someone watches: frames keep to the wall clock
    std::string defaultScene = "MainGame";
    // Loads a scene as the game starts in it; returns what went wrong, or empty.
    std::function<std::string(const std::string& scene)> startScene;
    std::function<bool(const std::string& scene)> hasScene;
    // Ends the game (killed: abruptly, saving nothing more) and starts its settings and services again;
    // the runner then loads the scene. Open returns what went wrong, or empty.
    std::function<void(bool killed)> closeGame;
    std::function<std::string()> openGame;
    std::filesystem::path scriptFolder;  // relative files of the script (ad profiles) are read from here
    std::filesystem::path dataFolder;    // the game data, where named ad profiles are looked up too
};

// Plays a checked scenario script on the running game, one step after another, each through the
// game's own input, clock and services. Prints "ok LINE STEP" for every step that holds; at the first
// that does not, a report of what was expected, what was seen and what the screen offered, and stops.
class ScenarioRunner {
public:
    ScenarioRunner(ScenarioHost host, std::ostream& out);
    ~ScenarioRunner();

    // What the script names that this game lacks (a scene to start, an ad profile), found before
    // anything runs: "LINE: the line: what is missing". Empty when the script can run.
    std::vector<std::string> Preflight(const ScenarioScript& script) const;
    // 0 when every step held, 1 at the first that did not.
    int Run(const ScenarioScript& script);

private:
    struct Outcome {
        bool ok = true;
        std::string expected, seen, note;
    };
    Outcome Perform(const ScenarioStep& step);
    Outcome EnsureStarted();
    Outcome Press(const ScenarioStep& step);
    Outcome Refused(const ScenarioStep& step);
    Outcome HoldOrDrag(const ScenarioStep& step);
    // A tap, or a drag, from a point of the screen rather than a target.
    Outcome AtPoint(const ScenarioStep& step);
    // A finger down at `from`, moved to `to` over that many seconds, and lifted.
    void Drag(glm::vec2 from, glm::vec2 to, double seconds);
    Outcome During(const ScenarioStep& step);
    Outcome Relaunch(const ScenarioStep& step);
    Outcome AutopilotUntil(const ScenarioStep& step);
    Outcome Mark(const ScenarioStep& step);
    void SetClock(int64_t unixSeconds);
    Outcome Key(const ScenarioStep& step);
    Outcome Touches(const ScenarioStep& step);
    Outcome Wait(const ScenarioStep& step);
    Outcome WaitUntil(const ScenarioStep& step);
    Outcome Autopilot();
    // Flies under the autopilot until `until` says stop (or the level ends, or the time limit).
    struct Flight {
        bool ended = false;  // the level ended
        std::string result;
        double gameSeconds = 0.0;
        int level = 0;
        double realSeconds = 0.0, wallSeconds = 0.0;
    };
    Flight Fly(const std::function<bool()>& until, double limitSeconds);
    Outcome Ads(const ScenarioStep& step);
    // The ad profile a step names as the services builder takes it: a .json file beside the script,
    // else the name of one of the game data's ad_profiles.
    std::string AdProfileName(const std::string& name) const;
    Outcome AppSwitch(bool toBackground);
    Outcome Screenshot(const ScenarioStep& step);
    Outcome Expect(const ScenarioStep& step);

    void Frame();
    void FramesFor(double realSeconds);
    ScenarioCheck Check(const ScenarioStep& step) const;
    void Report(const ScenarioStep& step, const Outcome& outcome);

    ScenarioHost host_;
    std::ostream& out_;
    const ScenarioScript* script_ = nullptr;
    ScenarioHistory history_;
    std::string startedIn_;
    std::string adProfile_;  // the last `ads` step's profile, kept over a restart  // the scene the game
                             // started in, where a restart starts it again
    std::unique_ptr<LogCapture> log_;
    std::unique_ptr<ScenarioWorld> world_;
    bool started_ = false;
    std::vector<int> extraFingers_;
    double nextFrameAt_ = 0.0;     // wall-clock seconds, when paced
    double clockStartedAt_ = 0.0;  // simulated real time when the device clock was pinned
    int64_t clockMoved_ = 0;       // whole seconds it has followed the simulated real time since
};
