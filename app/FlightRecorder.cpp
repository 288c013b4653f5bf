/*
 * Turns a running game into a list of one-letter events in frame order. Begin fixes the starting
 * state and hooks the input and outside-work observers; after that the observers, Note, FrameStart
 * and EndFrame all feed Add, which keeps the order. FrameStart writes time, clock and network only
 * when they change, and EndFrame adds a world digest when the second of unscaled time changes.
 * When bounded, each digest is followed by a check that drops the oldest events. Until Begin has
 * run, Note and the frame hooks do nothing.
 */
#include "app/FlightRecorder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <random>

#include <nlohmann/json.hpp>

#include "app/WorldDigest.h"
#include "engine/core/OutsideWork.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Random.h"
#include "engine/store/Prefs.h"
#include "engine/ui/InputSystem.h"

namespace {

// Set by the constructor; a newer recorder takes the place over, and the destructor clears it only
// if it still points to the one being destroyed.
FlightRecorder* active = nullptr;

// The shortest text that reads back to the same bits.
template <class T>
std::string Number(T v) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, v);
    return ec == std::errc() ? std::string(text, end) : "0";
}

// Fills from the right and pads with zeros: Hex(0x2f, 4) gives "002f". Bits above the asked digits
// are dropped.
std::string Hex(uint64_t v, int digits) {
    static const char* kDigits = "0123456789abcdef";
    std::string out(static_cast<size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, v >>= 4)
        out[static_cast<size_t>(i)] = kDigits[v & 15];
    return out;
}

}  // namespace

FlightRecorder* FlightRecorder::Active() {
    return active;
}

FlightRecorder::FlightRecorder(Runtime& runtime, bool bounded) : runtime_(runtime), bounded_(bounded) {
    active = this;
}

FlightRecorder::~FlightRecorder() {
    if (active == this) active = nullptr;
    if (begun_) OutsideWork::SetObserver(nullptr);
}

void FlightRecorder::Begin(std::vector<std::string> args, std::string dataDigest, std::string firstScene,
                           bool windowed) {
    if (begun_) return;
    begun_ = true;
    FlightRecording::Start& start = recording_.start;
    start.args = std::move(args);
    start.dataDigest = std::move(dataDigest);
    start.scene = std::move(firstScene);
    start.windowed = windowed;
    if (auto seed = Random::SeedInUse()) {
        start.seed = *seed;
    } else {
        std::random_device entropy;
        start.seed = (uint64_t{entropy()} << 32) ^ entropy();
    }
    Random::Seed(start.seed);  // from here on the stream is the recording's
    // Asked before the override below, which would make the answer yes for every session. A clock
    // that was already overridden is left alone and only watched for changes.
    clockFollowsSystem_ = !DeviceClock::IsOverridden();
    start.deviceClock = DeviceClock::Now();
    lastClock_ = start.deviceClock;
    // A session following the system clock holds it for each frame, so every reading in a frame agrees
    // with the one the recording keeps.
    if (clockFollowsSystem_) DeviceClock::Override(start.deviceClock);
    lastNetwork_ = static_cast<int>(Application::InternetReachability());
    start.network = lastNetwork_;
    start.prefs = Prefs::All();
    InputSystem& input = InputSystem::Current();
    start.screen = input.screenSize();
    // The runtime may take its subsystems apart in any order: the observers see whether this one is left.
    std::weak_ptr<int> alive = alive_;
    // The destructor does not take this observer off, so the expired token is what keeps a later
    // feed from reaching a destroyed recorder.
    input.SetFeedObserver([this, alive](const InputFeed& feed, int64_t frame) {
        if (!alive.expired()) Input(feed, frame);
    });
    OutsideWork::SetObserver([this, alive](OutsideWork::Ticket ticket, const std::string&,
                                           const std::string& answer) {
        if (!alive.expired())
            Add(Time::frameCount, 'a',
                std::to_string(ticket) + ' ' +
                    nlohmann::json(answer).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    });
    // Begin runs before the next frame starts, so that frame is the first one recorded.
    recording_.firstFrame = Time::frameCount + 1;
}

// Keeps events sorted by frame, and those of one frame in order of arrival. FlightRecording::Write
// stores the gaps between neighbours and Read refuses a negative gap, so the order must hold. With
// frames 5, 5, 7 kept, a late event for 5 lands after the second 5.
void FlightRecorder::Add(int64_t frame, char kind, std::string payload) {
    auto& events = recording_.events;
    FlightRecording::Event e{frame, kind, std::move(payload)};
    if (events.empty() || events.back().frame <= frame) {
        events.push_back(std::move(e));
        return;
    }
    // Rare: something fed for this frame after the next frame's line was written.
    auto at = std::upper_bound(events.begin(), events.end(), frame,
                               [](int64_t f, const FlightRecording::Event& ev) { return f < ev.frame; });
    events.insert(at, std::move(e));
}

void FlightRecorder::Note(char kind, std::string payload) {
    if (!begun_) return;
    // Outside a frame the count still names the finished one, so the event is booked on the next.
    Add(Time::inFrame ? Time::frameCount : Time::frameCount + 1, kind, std::move(payload));
}

void FlightRecorder::Input(const InputFeed& feed, int64_t frame) {
    std::string p;
    switch (feed.kind) {
        case InputFeed::Kind::Pointer:
            p = "P " + std::to_string(feed.id) + ' ' + Number(feed.position.x) + ' ' +
                Number(feed.position.y) + (feed.down ? " 1" : " 0");
            break;
        case InputFeed::Kind::CancelPointer:
            p = "C " + std::to_string(feed.id);
            break;
        case InputFeed::Kind::CancelAllPointers:
            p = "A";
            break;
        case InputFeed::Kind::Key:
            // The name goes last, here and for an axis, so a space in it would not shift the
            // fields before it.
            p = std::string("K ") + (feed.down ? "1 " : "0 ") + feed.name;
            break;
        case InputFeed::Kind::ReleaseAllKeys:
            p = "R";
            break;
        case InputFeed::Kind::ScreenSize:
            p = "S " + Number(feed.position.x) + ' ' + Number(feed.position.y);
            break;
        case InputFeed::Kind::Axis:
            p = "X " + (std::isnan(feed.value) ? std::string("-") : Number(feed.value)) + ' ' + feed.name;
            break;
    }
    Add(frame, 'i', std::move(p));
}

void FlightRecorder::FrameStart() {
    if (!begun_) return;
    const int64_t frame = Time::frameCount;
    // lastSeconds_ starts at -1, so the first frame's time gets written; a steady frame time then
    // adds no further lines.
    if (Time::frameSeconds != lastSeconds_) {
        lastSeconds_ = Time::frameSeconds;
        Add(frame, 'd', Number(lastSeconds_));
    }
    if (clockFollowsSystem_) {
        // The override is lifted first, as Now() would otherwise return the value held for the
        // last frame; the fresh reading is then held for this one.
        DeviceClock::Override(std::nullopt);
        DeviceClock::Override(DeviceClock::Now());
    }
    const int64_t clock = DeviceClock::Now();
    if (clock != lastClock_) {
        lastClock_ = clock;
        Add(frame, 'c', std::to_string(clock));
    }
    const int network = static_cast<int>(Application::InternetReachability());
    if (network != lastNetwork_) {
        lastNetwork_ = network;
        Add(frame, 'n', std::to_string(network));
    }
}

void FlightRecorder::EndFrame() {
    if (!begun_) return;
    // Going from 12.98 to 13.01 changes the floor from 12 to 13 and takes a digest. A long frame
    // that skips several seconds still yields one.
    const auto second = static_cast<int64_t>(std::floor(Time::unscaledTime));
    if (second == lastDigestSecond_) return;
    lastDigestSecond_ = second;
    Digest();
    if (bounded_) LetGoOfTheOldest();
}

// The world's digest, and the objects whose hash changed since the last one (by their place in the
// tree order), so a replay that departs can name the first object that differs.
void FlightRecorder::Digest() {
    WorldDigest d = WorldDigest::Of(runtime_);
    std::string p = Hex(d.world, 16);
    if (d.objects.size() != lastObjects_.size()) p += " #" + std::to_string(d.objects.size());
    for (size_t i = 0; i < d.objects.size(); ++i)
        if (i >= lastObjects_.size() || d.objects[i] != lastObjects_[i])
            p += ' ' + std::to_string(i) + ':' + Hex(d.objects[i], 8);
    lastObjects_ = std::move(d.objects);
    Add(Time::frameCount, 'w', std::move(p));
    if (bounded_) seconds_.emplace_back(Time::unscaledTime, Time::frameCount);
}

void FlightRecorder::LetGoOfTheOldest() {
    // Cut at a digest, a minute at a time, so the kept part starts where a replay can be checked.
    if (seconds_.empty() || Time::unscaledTime - seconds_.front().first < kBoundedSeconds + 60.0) return;
    while (!seconds_.empty() && Time::unscaledTime - seconds_.front().first > kBoundedSeconds)
        seconds_.pop_front();
    if (seconds_.empty()) return;
    const int64_t keepFrom = seconds_.front().second;
    auto& events = recording_.events;
    while (!events.empty() && events.front().frame < keepFrom)
        events.pop_front();
    // Write counts its first gap from firstFrame, so this must move together with the dropped
    // events.
    recording_.firstFrame = keepFrom;
}

FlightRecording FlightRecorder::Recording() const {
    FlightRecording r = recording_;
    r.endFrame = Time::frameCount;
    return r;
}

bool FlightRecorder::WriteTo(const std::string& path, std::string* error) const {
    return Recording().WriteTo(path, error);
}
