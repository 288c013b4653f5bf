#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/FlightRecording.h"
#include "engine/core/Subsystem.h"

class Runtime;
struct InputFeed;

// Keeps everything that enters the run, frame by frame, as a FlightRecording: each frame's time, the
// input fed from outside the game's code, the device clock and the internet as they change, every
// outside answer with the frame it was applied on, what a script switches (ad profiles, stored settings,
// the seed, the autopilot, the app going away and back), and every second a digest of the world. A
// session kept for problem reports is bounded: only its last ten minutes are kept.
class FlightRecorder : public Subsystem {
public:
    static constexpr double kBoundedSeconds = 600.0;

    // The recorder of the running game, or null when nothing records.
    static FlightRecorder* Active();

    explicit FlightRecorder(Runtime& runtime, bool bounded = false);
    ~FlightRecorder() override;
    FlightRecorder(const FlightRecorder&) = delete;
    FlightRecorder& operator=(const FlightRecorder&) = delete;

    // Right before the first scene is built: the start of the recording. Seeds the random numbers (with
    // the seed already given, or a fresh one) so the recording knows them.
    void Begin(std::vector<std::string> args, std::string dataDigest, std::string firstScene, bool windowed);
    bool begun() const { return begun_; }

    // Something a script does to the game between frames; it counts for the next frame.
    void Note(char kind, std::string payload);

    // What has been kept so far, ended at the frame now.
    FlightRecording Recording() const;
    bool WriteTo(const std::string& path, std::string* error) const;

    void FrameStart() override;
    void EndFrame() override;

private:
    void Add(int64_t frame, char kind, std::string payload);
    void Input(const InputFeed& feed, int64_t frame);
    void Digest();
    void LetGoOfTheOldest();

    Runtime& runtime_;
    bool bounded_;
    bool begun_ = false;
    FlightRecording recording_;
    double lastSeconds_ = -1.0;
    std::optional<int64_t> lastClock_;
    int lastNetwork_ = -1;
    bool clockFollowsSystem_ = false;
    int64_t lastDigestSecond_ = -1;
    std::vector<uint32_t> lastObjects_;
    std::deque<std::pair<double, int64_t>> seconds_;
    std::shared_ptr<int> alive_ =
        std::make_shared<int>(0);  // (real time, frame) of each digest, when bounded
};
