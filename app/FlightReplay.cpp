/*
 * Steps a recorded run through the running game, frame by frame. Prepare sets the starting state
 * and the position in the event list; from then on NextFrameSeconds looks ahead for the coming
 * frame's length, FrameStart puts that frame's events in through Apply, and EndFrame moves past
 * them and hands world digests to Check. These methods share next_ and frame_, so they depend on
 * being called in that order. A departure or a recorded restart ends the replay early, and Finish
 * turns the outcome into an exit code.
 */
#include "app/FlightReplay.h"

#include <cmath>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/AppSwitch.h"
#include "app/Autopilot.h"
#include "app/AutopilotRun.h"
#include "app/WorldDigest.h"
#include "content/scenes/ServicesBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideWork.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Random.h"
#include "engine/store/Prefs.h"
#include "engine/ui/InputSystem.h"

namespace {

// Splits at single spaces into at most the given number of pieces; the last keeps the rest, spaces
// included, so "string Name Ann Lee" cut in 3 ends with "Ann Lee". Empty text gives one empty
// piece, so the first element can be read without a size check.
std::vector<std::string> Words(const std::string& text, size_t most) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < text.size() && words.size() + 1 < most) {
        const size_t space = text.find(' ', at);
        if (space == std::string::npos) break;
        words.push_back(text.substr(at, space - at));
        at = space + 1;
    }
    words.push_back(text.substr(at));
    return words;
}

std::string Seconds(double s) {
    std::ostringstream out;
    out.precision(2);
    out << std::fixed << s << " s";
    return out.str();
}

}  // namespace

FlightReplay::FlightReplay(Runtime& runtime, FlightRecording recording, bool verify, std::ostream& out)
    : runtime_(runtime), recording_(std::move(recording)), verify_(verify), out_(out) {}

void FlightReplay::LoadStoredSettings(const FlightRecording& recording) {
    for (const PrefsEntry& e : recording.start.prefs)
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>)
                    Prefs::SetInt(e.key, v);
                else if constexpr (std::is_same_v<T, float>)
                    Prefs::SetFloat(e.key, v);
                else
                    Prefs::SetString(e.key, v);
            },
            e.value);
}

void FlightReplay::Prepare() {
    const FlightRecording::Start& start = recording_.start;
    Random::Seed(start.seed);
    DeviceClock::Override(start.deviceClock);
    Application::SetInternetReachability(static_cast<NetworkReachability>(start.network));
    InputSystem::Current().SetScreenSize(start.screen);
    OutsideWork::SetReplaying(true);
    // One before the first recorded frame, so the first NextFrameSeconds, which looks at frame_ +
    // 1, finds that frame's time before FrameStart has run.
    frame_ = recording_.firstFrame - 1;
    if (recording_.firstFrame > 1)
        out_ << "replay: the recording keeps only the last part of a long session (from frame "
             << recording_.firstFrame << "); the game starts afresh there, so the replay departs from it\n";
}

// Looks ahead without moving next_ or seconds_, because the length is asked for before FrameStart
// applies the frame's events. The last readable time up to the coming frame wins; with none, the
// current one holds.
double FlightReplay::NextFrameSeconds() const {
    if (ended()) return -1.0;
    double seconds = seconds_;
    for (size_t i = next_; i < recording_.events.size() && recording_.events[i].frame <= frame_ + 1; ++i)
        if (recording_.events[i].kind == 'd') {
            try {
                seconds = std::stod(recording_.events[i].payload);
            } catch (...) {
            }
        }
    return seconds;
}

bool FlightReplay::ended() const {
    return frame_ >= recording_.endFrame || departed_ || restarted_;
}

void FlightReplay::FrameStart() {
    // Time counts the replay's own frames, the events carry the recording's: with firstFrame 1201,
    // count 1 is frame 1201.
    frame_ = Time::frameCount + recording_.firstFrame - 1;
    auto& events = recording_.events;
    while (next_ < events.size() && events[next_].frame < frame_)
        ++next_;  // a damaged order
    // next_ stays where it is: EndFrame goes over the same events again, since a digest describes
    // the world after the frame has played.
    for (size_t i = next_; i < events.size() && events[i].frame == frame_; ++i)
        if (events[i].kind != 'w') Apply(events[i]);
}

void FlightReplay::Apply(const FlightRecording::Event& e) {
    try {
        switch (e.kind) {
            case 'd':
                seconds_ = std::stod(e.payload);
                break;
            case 'c':
                DeviceClock::Override(std::stoll(e.payload));
                break;
            case 'n':
                Application::SetInternetReachability(static_cast<NetworkReachability>(std::stoi(e.payload)));
                break;
            case 'r':
                Random::Seed(std::stoull(e.payload));
                break;
            case 'b':
                NotifyAppSwitch(e.payload == "0" ? AppState::Background : AppState::Foreground);
                break;
            case 'p': {
                std::string error;
                if (!ServicesBuilder::SwitchAdProfile(e.payload, &error))
                    out_ << "replay: the ad profile " << e.payload << " can't be read here: " << error
                         << '\n';
                break;
            }
            case 's': {
                const auto w = Words(e.payload, 3);  // kind key value
                if (w.size() < 3) break;
                if (w[0] == "int")
                    Prefs::SetInt(w[1], std::stoi(w[2]));
                else if (w[0] == "float")
                    Prefs::SetFloat(w[1], std::stof(w[2]));
                else
                    Prefs::SetString(w[1], w[2]);
                break;
            }
            case 'a': {
                const auto w = Words(e.payload, 2);
                if (w.size() < 2) break;
                OutsideWork::Give(std::stoull(w[0]), nlohmann::json::parse(w[1]).get<std::string>());
                break;
            }
            case 'u':
                autopilot_ = InstallAutopilot(
                    runtime_, [this](const AutopilotResult& r) { out_ << r.ToJson() << std::endl; });
                break;
            case 'U':
                if (autopilot_) runtime_.Destroy(autopilot_->gameObject());
                break;
            case 'x':
                // The game was closed and started again in the same run: a replay plays one launch.
                out_ << "replay: the recorded run " << e.payload << " the game and started it again at frame "
                     << e.frame << "; the replay ends there\n";
                // Makes ended() true and keeps this frame's digest from being checked, without
                // counting as a departure.
                restarted_ = true;
                break;
            case 'i': {
                const auto w = Words(e.payload, 5);
                InputFeed f;
                const std::string& k = w[0];
                if (k == "P" && w.size() == 5) {
                    f = {InputFeed::Kind::Pointer,
                         std::stoi(w[1]),
                         {std::stof(w[2]), std::stof(w[3])},
                         w[4] == "1",
                         {},
                         0.0f};
                } else if (k == "C" && w.size() >= 2) {
                    f.kind = InputFeed::Kind::CancelPointer;
                    f.id = std::stoi(w[1]);
                } else if (k == "A") {
                    f.kind = InputFeed::Kind::CancelAllPointers;
                } else if (k == "R") {
                    f.kind = InputFeed::Kind::ReleaseAllKeys;
                } else if (k == "K" && w.size() >= 3) {
                    // Split again in three so that a name with spaces stays whole: "K 1 left
                    // shift" in five pieces would leave only "left" in the third.
                    const auto kw = Words(e.payload, 3);
                    f.kind = InputFeed::Kind::Key;
                    f.down = kw[1] == "1";
                    f.name = kw[2];
                } else if (k == "S" && w.size() >= 3) {
                    f.kind = InputFeed::Kind::ScreenSize;
                    f.position = {std::stof(w[1]), std::stof(w[2])};
                } else if (k == "X" && w.size() >= 3) {
                    const auto xw = Words(e.payload, 3);
                    f.kind = InputFeed::Kind::Axis;
                    f.value = xw[1] == "-" ? std::nanf("") : std::stof(xw[1]);
                    f.name = xw[2];
                } else {
                    throw std::invalid_argument("an input this game does not know");
                }
                InputSystem::Current().Apply(f);
                break;
            }
            default:
                break;
        }
    } catch (const std::exception& ex) {
        // A payload that can't be parsed costs only its own event; those after it still apply.
        Log::Warning("replay", "frame " + std::to_string(e.frame) + ": '" + std::string(1, e.kind) + " " +
                                   e.payload + "' can't be played (" + ex.what() + ")");
    }
}

// Moves next_ past this frame's events even without verify, as FrameStart and NextFrameSeconds
// begin there. A digest is compared only in the frame it was taken for, and no longer after a
// departure or restart.
void FlightReplay::EndFrame() {
    auto& events = recording_.events;
    for (; next_ < events.size() && events[next_].frame <= frame_; ++next_)
        if (events[next_].kind == 'w' && events[next_].frame == frame_ && verify_ && !departed_ &&
            !restarted_)
            Check(events[next_].payload);
}

// The payload holds the world's digest in hex, then items for single objects; expected_ carries
// the other digests over from earlier payloads. In "9a3c #12 4:8d1e02aa" the list is set to 12
// objects and entry 4 replaced, while the other kept entries stand.
void FlightReplay::Check(const std::string& payload) {
    std::istringstream in(payload);
    std::string world;
    in >> world;
    std::string item;
    while (in >> item) {
        if (item[0] == '#') {
            expected_.resize(std::stoull(item.substr(1)));
            continue;
        }
        const size_t colon = item.find(':');
        if (colon == std::string::npos) continue;
        const size_t index = std::stoull(item.substr(0, colon));
        if (index >= expected_.size()) expected_.resize(index + 1);
        expected_[index] = static_cast<uint32_t>(std::stoul(item.substr(colon + 1), nullptr, 16));
    }
    ++checks_;
    // Taken after expected_ is brought up to date, which has to happen even when the world
    // matches, since later payloads build on it.
    const WorldDigest d = WorldDigest::Of(runtime_);
    if (d.world == std::stoull(world, nullptr, 16)) return;
    // Ends the replay and stops further checks, so the departure printed here is the first.
    departed_ = true;
    out_ << "replay: departs from the recording at frame " << frame_ << " (" << Seconds(Time::unscaledTime)
         << ", game time " << Seconds(Time::time) << ", scene " << runtime_.activeScene() << "): ";
    // Only indexes both sides have can be compared. With 40 objects here and 41 recorded, a
    // difference among the first 40 is named; if there is none, the differing counts are reported.
    const size_t n = std::min(d.objects.size(), expected_.size());
    for (size_t i = 0; i < n; ++i)
        if (d.objects[i] != expected_[i]) {
            out_ << "first at " << WorldDigest::PathAt(runtime_, i) << '\n';
            return;
        }
    if (d.objects.size() != expected_.size()) {
        out_ << "the world holds " << d.objects.size() << " objects where the recording had "
             << expected_.size() << '\n';
        return;
    }
    out_ << "every object matches; the stored settings or the time differ\n";
}

// Leaves the replaying mode that Prepare switched on, whatever the outcome. Without verify the
// result is 0; with it only a departure gives 1, so a replay cut short by a restart still gives 0.
int FlightReplay::Finish() {
    OutsideWork::SetReplaying(false);
    if (!verify_) return 0;
    if (departed_) return 1;
    out_ << "replay: matches the recording at every one of its " << checks_ << " checks, to frame " << frame_
         << '\n';
    return 0;
}
