#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/FlightRecording.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

class Autopilot;
class Runtime;

// Plays a FlightRecording back: before each frame, what came from outside in that frame of the
// recording goes in again (inputs, the device clock, the internet, outside answers, a script's
// switches); the game's own code does the rest. With verify, the world's digest is compared at every
// second the recording kept one, and the first departure is named: the frame, the time and the first
// object (in tree order) that differs, or the stored settings and the time when no object does.
class FlightReplay : public Subsystem {
public:
    FlightReplay(Runtime& runtime, FlightRecording recording, bool verify, std::ostream& out);

    // The stored settings the recorded run started from, into the fresh settings file of the replay.
    static void LoadStoredSettings(const FlightRecording& recording);
    // Sets up what the start of the recording says: the seed, the device clock, the internet,
    // the screen, the outside answers to come.
    void Prepare();
    // The frame time of the next frame, or a negative value once the recording has ended.
    double NextFrameSeconds() const;
    bool ended() const;
    // 0 when the replay matched every digest (or was not checked), 1 at a departure.
    int Finish();
    bool departed() const { return departed_; }

    void FrameStart() override;
    void EndFrame() override;

private:
    void Apply(const FlightRecording::Event& e);
    void Check(const std::string& payload);

    Runtime& runtime_;
    FlightRecording recording_;
    bool verify_;
    std::ostream& out_;
    size_t next_ = 0;  // the first event not yet applied
    double seconds_ = 1.0 / 60.0;
    int64_t frame_ = 0;  // the last frame stepped
    std::vector<uint32_t> expected_;
    int checks_ = 0;
    bool departed_ = false;
    bool restarted_ = false;
    Ref<Autopilot> autopilot_;
};
