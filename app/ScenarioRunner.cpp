/*
 * Plays a parsed scenario script against the game by feeding it fingers, keys, clock moves and
 * service settings, then stepping the runtime frame by frame. Run hands each step to Perform,
 * which starts the default scene if the step needs a running game, and passes the returned Outcome
 * to Report; the first failed Outcome ends the run. Simulated time moves through Frame, so waits,
 * drags, conditions and the autopilot are measured in stepped frames, not in machine time. The
 * device clock, the resting fingers, the chosen ad profile, the marks and the past analytics live
 * in the runner, which is how they carry over from step to step and, where needed, across a
 * restart of the game.
 */
#include "app/ScenarioRunner.h"

#include <chrono>
#include <cmath>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/AppSwitch.h"
#include "app/Autopilot.h"
#include "app/AutopilotRun.h"
#include "app/FlightRecorder.h"
#include "app/PlayerInput.h"
#include "app/ScenarioCheck.h"
#include "app/ScenarioWords.h"
#include "app/ScenarioWorld.h"
#include "content/scenes/ServicesBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WindowEvent.h"
#include "engine/services/SandboxAnalytics.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/SandboxAdOverlay.h"

namespace {

// A wait that can't end (scaled time while the game is paused, a level that never ends) is cut off
// after this much simulated real time, with a report instead of a hang.
constexpr double kStuckAfterSeconds = 600.0;
// Simulated real seconds that a plain autopilot step may fly; at 60 frames per second that is
// 108000 frames. A step with a condition brings its own limit instead.
constexpr double kAutopilotLimitSeconds = 1800.0;

// Only the difference between two readings means anything, since a steady clock counts from an
// arbitrary point. It serves the pacing of watched runs and the speed figure of a flight; no
// step's outcome is decided by it.
double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Fixed to one decimal for reports: 12.34 becomes "12.3 s". Comparisons use the unrounded values,
// so two times that print alike may still differ.
std::string Seconds(double s) {
    std::ostringstream out;
    out.precision(1);
    out << std::fixed << s << " s";
    return out.str();
}

// Stream formatting drops trailing zeros, so a time scale of 0 prints as "0" and not as
// "0.000000".
std::string Number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Keeps a report readable on a crowded screen: with a limit of 40, a list of 43 prints the first
// 40 and then "... (3 more)". An empty list prints "(none)", so the line in the report is never
// blank.
std::string Joined(const std::vector<std::string>& items, size_t limit) {
    std::string out;
    for (size_t i = 0; i < items.size() && i < limit; ++i)
        out += (i ? ", " : "") + items[i];
    if (items.size() > limit) out += ", ... (" + std::to_string(items.size() - limit) + " more)";
    return out.empty() ? "(none)" : out;
}

// Steps that set the game up before it starts; every other step starts the game first.
bool IsSetUp(ScenarioStep::Kind kind) {
    using K = ScenarioStep::Kind;
    // A mark counts as set-up, so a script can count from before the first scene loads. An ads
    // step does not, so it brings up the default scene first, and a later start step would then
    // fail.
    return kind == K::PrefsSet || kind == K::Seed || kind == K::Clock || kind == K::ClockAt ||
           kind == K::Network || kind == K::Start || kind == K::Mark;
}

}  // namespace

// Members are built in the order the header declares them, so host_ is filled before world_
// dereferences its runtime. The runtime must therefore be non-null here and must outlive the
// runner, which does not own it.
ScenarioRunner::ScenarioRunner(ScenarioHost host, std::ostream& out)
    : host_(std::move(host)),
      out_(out),
      log_(std::make_unique<LogCapture>()),
      world_(std::make_unique<ScenarioWorld>(*host_.runtime)) {
    // The device clock follows the simulated real time, not the machine's: a run reads the same
    // however fast it goes, and `clock` steps move it on from there.
    DeviceClock::Override(DeviceClock::Now());
    // Pairs with clockMoved_, which is still 0: Frame works out how far the device clock has to
    // follow from these two.
    clockStartedAt_ = Time::unscaledTime;
}

// Defined here because the header only forward-declares LogCapture and ScenarioWorld, and a
// unique_ptr can delete only a complete type.
ScenarioRunner::~ScenarioRunner() = default;

int ScenarioRunner::Run(const ScenarioScript& script) {
    // Borrowed so that Report can turn a step into its place in the script; the script has to stay
    // alive for the whole run.
    script_ = &script;
    for (size_t i = 0; i < script.steps.size(); ++i) {
        const ScenarioStep& step = script.steps[i];
        Outcome outcome = Perform(step);
        // Only a positive quit condition ends the run. A negated one that holds says the game is
        // still going, so the script carries on.
        const bool awaitedQuit =
            (step.kind == ScenarioStep::Kind::Expect || step.kind == ScenarioStep::Kind::WaitUntil) &&
            step.condition.kind == ScenarioCondition::Kind::Quit && !step.condition.negated;
        if (outcome.ok && awaitedQuit) {
            // The game ended as the script expected: that is the end of the run.
            const size_t left = script.steps.size() - i - 1;
            // Steps after an awaited quit could not be played, so they fail the run rather than
            // being skipped silently. With 5 steps and the quit met at index 2, left is 5 - 2 - 1
            // = 2 and the report says "2 more steps".
            if (left > 0) {
                outcome = {false, "nothing after the game has ended",
                           std::to_string(left) + " more step" + (left == 1 ? "" : "s"), ""};
            }
            Report(step, outcome);
            return outcome.ok ? 0 : 1;
        }
        // Waiting steps return ok when a quit cuts them short and rely on this check to turn that
        // into a failure. A start step is exempt, so a quit asked for while its scene loads does
        // not fail it.
        if (outcome.ok && Application::IsQuitRequested() && step.kind != ScenarioStep::Kind::Start) {
            outcome.ok = false;
            outcome.expected = "the game still running";
            outcome.seen = "the game asked to quit";
        }
        Report(step, outcome);
        if (!outcome.ok) return 1;
    }
    // Also reached by a script without steps, which counts as passed.
    return 0;
}

// A success takes one line, flushed at once so that progress shows while a long script runs. A
// failure takes several and adds what the player could have read and pressed at that moment, which
// usually tells why a target was not found.
void ScenarioRunner::Report(const ScenarioStep& step, const Outcome& outcome) {
    if (outcome.ok) {
        out_ << "ok " << script_->Where(step) << ' ' << step.text;
        // A block's line says which `do` played it.
        const std::string note =
            step.via.empty() ? outcome.note : step.via + (outcome.note.empty() ? "" : "; " + outcome.note);
        if (!note.empty()) out_ << "  # " << note;
        out_ << std::endl;
        return;
    }
    out_ << "FAILED at line " << script_->Where(step) << (step.via.empty() ? "" : " (" + step.via + ")")
         << ": " << step.text << '\n';
    out_ << "  expected: " << outcome.expected << '\n';
    out_ << "  seen:     " << outcome.seen << '\n';
    // Before the game has started there is no scene to describe. The flag is raised before loading
    // begins, so a scene that failed to load still gets this part of the report.
    if (started_) {
        out_ << "  the screen at " << Seconds(Time::unscaledTime) << " (game time " << Seconds(Time::time)
             << ", scene " << host_.runtime->activeScene() << "):\n";
        out_ << "    texts:     " << Joined(world_->VisibleTexts(), 40) << '\n';
        out_ << "    pressable: " << Joined(world_->PressableTargets(), 40) << '\n';
    }
    out_ << std::flush;
}

ScenarioRunner::Outcome ScenarioRunner::EnsureStarted() {
    if (started_) return {};
    // Raised before the load, together with the scene's name, because Relaunch needs to know which
    // scene to bring back.
    started_ = true;
    startedIn_ = host_.defaultScene;
    std::string error = host_.startScene(host_.defaultScene);
    if (!error.empty()) return {false, "the game started in " + host_.defaultScene, error, ""};
    return {};
}

ScenarioRunner::Outcome ScenarioRunner::Perform(const ScenarioStep& step) {
    using K = ScenarioStep::Kind;
    // Nothing is performed if the default scene fails to load; the step that needed the game
    // reports that failure as its own.
    if (!IsSetUp(step.kind))
        if (Outcome started = EnsureStarted(); !started.ok) return started;
    switch (step.kind) {
        case K::Start: {
            // Only set-up steps may come before a start. An expect placed above it, for instance,
            // has already loaded the default scene, and a second load is refused here.
            if (started_) return {false, "start before the game runs", "the game has already started", ""};
            started_ = true;
            startedIn_ = step.name;
            std::string error = host_.startScene(step.name);
            if (!error.empty()) return {false, "the game started in " + step.name, error, ""};
            return {};
        }
        case K::PrefsSet:
            // Active() gives null when nothing is being recorded, so each note in this runner is
            // guarded the same way. The note is written before the setting changes.
            if (FlightRecorder* r = FlightRecorder::Active())
                r->Note('s', step.kindWord + ' ' + step.name + ' ' + step.value);
            // The values were read and range-checked with the script.
            if (step.kindWord == "int")
                Prefs::SetInt(step.name, step.intValue);
            else if (step.kindWord == "float")
                Prefs::SetFloat(step.name, step.floatValue);
            else
                Prefs::SetString(step.name, step.value);
            return {};
        case K::Seed:
            if (FlightRecorder* r = FlightRecorder::Active()) r->Note('r', std::to_string(step.count));
            Random::Seed(static_cast<uint64_t>(step.count));
            return {};
        case K::Press:
            return step.refused ? Refused(step) : Press(step);
        case K::Hold:
        case K::Drag:
            // Both forms end in Drag when they reach the game. A zero offset simply keeps the
            // finger where it went down for the given seconds.
            return step.atPoint ? AtPoint(step) : HoldOrDrag(step);
        case K::Tap:
            return AtPoint(step);
        case K::During:
            return During(step);
        case K::Restart:
        case K::Kill:
            return Relaunch(step);
        case K::AutopilotUntil:
            return AutopilotUntil(step);
        case K::Mark:
            return Mark(step);
        case K::ClockAt:
            SetClock(step.count);
            return {};
        case K::Key:
            return Key(step);
        case K::Touches:
            return Touches(step);
        case K::Wait:
        case K::WaitReal:
            return Wait(step);
        case K::WaitUntil:
            return WaitUntil(step);
        case K::Clock:
            // Jumps on top of the time already followed. The two follow counters stay as they are,
            // so the seconds counted by Frame neither repeat nor get lost.
            DeviceClock::Advance(step.count);
            return {};
        case K::Network:
            Application::SetInternetReachability(step.on ? NetworkReachability::ViaLocalArea
                                                         : NetworkReachability::NotReachable);
            return {};
        case K::Ads:
            return Ads(step);
        case K::Background:
        case K::Foreground:
            return AppSwitch(step.kind == K::Background);
        case K::Autopilot:
            return Autopilot();
        case K::Expect:
            return Expect(step);
        case K::Screenshot:
            return Screenshot(step);
    }
    return {};
}

// The one place where the simulation moves. Each call steps a fixed 1 / fps, whatever the
// machine's speed, so a script takes the same frames whether it runs watched or flat out.
void ScenarioRunner::Frame() {
    const double dt = 1.0 / host_.fps;
    host_.runtime->Step(dt);
    // The total is floored afresh each frame, because adding 1/60 of a second at a time to a clock
    // of whole seconds would never move it. Pinned at 10.0 and now at 12.9, followed is 2; if
    // clockMoved_ is 1, the clock gets one more second.
    const auto followed = static_cast<int64_t>(std::floor(Time::unscaledTime - clockStartedAt_));
    if (followed > clockMoved_) {
        DeviceClock::Advance(followed - clockMoved_);
        clockMoved_ = followed;
    }
    if (!host_.paced) return;
    // Someone is watching: keep to the wall clock.
    const double now = WallSeconds();
    // After a stall of more than a quarter second the schedule restarts from now, so the game does
    // not race to make up the lost time. This also covers the first frame, when nextFrameAt_ is
    // still 0. Smaller delays are made up by sleeping less.
    if (nextFrameAt_ < now - 0.25) nextFrameAt_ = now;
    // Each target is built on the previous one, not on the moment the frame finished, so small
    // oversleeps do not add up. At 60 frames per second a frame that took 5 ms leaves about 11.7
    // ms to sleep.
    nextFrameAt_ += dt;
    if (nextFrameAt_ > now) std::this_thread::sleep_for(std::chrono::duration<double>(nextFrameAt_ - now));
}

void ScenarioRunner::FramesFor(double realSeconds) {
    // The half frame taken off absorbs rounding in the summed time. For 0.5 s at 60 frames per
    // second the end lies at 0.4917: 29 frames reach 0.4833 and go on, 30 reach 0.5 and stop, even
    // if the sum falls a hair short. At least one frame runs, also for zero seconds.
    const double end = Time::unscaledTime + realSeconds - 0.5 / host_.fps;
    do {
        Frame();
    } while (Time::unscaledTime < end && !Application::IsQuitRequested());
}

// No finger goes down unless the target is found and a pressable point on it exists, so a failed
// press leaves the game untouched.
ScenarioRunner::Outcome ScenarioRunner::Press(const ScenarioStep& step) {
    ScenarioWorld::Found found = world_->Resolve(step.target);
    const std::string expected = step.target.ToString() + " shown and pressable";
    if (!found.object) return {false, expected, found.why, ""};
    ScenarioWorld::PressPoint where = world_->WhereToPress(*found.object);
    if (!where.point) return {false, expected, where.why, ""};
    // Finger 0 is the one the script acts with; Touches numbers its resting fingers from 1. The
    // press and the lift each get a frame of their own, so the game sees them one after the other.
    PlayerInput::FingerDown(0, *where.point);
    Frame();
    PlayerInput::FingerUp(0, *where.point);
    Frame();
    return {};
}

// The start point is taken once, before the finger goes down. A target that moves during the
// gesture is not followed.
ScenarioRunner::Outcome ScenarioRunner::HoldOrDrag(const ScenarioStep& step) {
    ScenarioWorld::Found found = world_->Resolve(step.target);
    const std::string expected = step.target.ToString() + " shown and pressable";
    if (!found.object) return {false, expected, found.why, ""};
    ScenarioWorld::PressPoint where = world_->WhereToPress(*found.object);
    if (!where.point) return {false, expected, where.why, ""};
    const glm::vec2 from = *where.point;
    // Written in pixels of the headless 1280 x 720 screen, so a script drags as far in any window.
    const glm::vec2 scale = InputSystem::Current().screenSize() / glm::vec2(1280.0f, 720.0f);
    // In a 1920 x 1080 window the scale is 1.5 on both axes, so a written drag of 100 moves the
    // finger 150 pixels.
    Drag(from, from + glm::vec2(static_cast<float>(step.dx), static_cast<float>(step.dy)) * scale,
         step.seconds);
    return {};
}

// Shared by targets and bare points; both ends are already in pixels of the actual screen.
void ScenarioRunner::Drag(glm::vec2 from, glm::vec2 to, double seconds) {
    PlayerInput::FingerDown(0, from);
    Frame();
    const double start = Time::unscaledTime;
    do {
        // Progress follows simulated time, which keeps the path the same at any running speed.
        // Zero seconds gives 1.0 at once, avoiding a division by zero: the finger jumps to the end
        // and stays there for one frame.
        const double t = seconds > 0 ? std::min(1.0, (Time::unscaledTime - start) / seconds) : 1.0;
        PlayerInput::FingerMove(0, from + (to - from) * static_cast<float>(t));
        Frame();
    } while (Time::unscaledTime - start < seconds - 0.5 / host_.fps);
    // The last move falls one frame short of the end: over 0.5 s at 60 frames per second it is at
    // 29/30 of the way. Lifting at `to` completes the distance.
    PlayerInput::FingerUp(0, to);
    Frame();
}

// The key stays down for at least one frame, and it is released even when a quit cuts the hold
// short.
ScenarioRunner::Outcome ScenarioRunner::Key(const ScenarioStep& step) {
    PlayerInput::Key(step.name, true);
    FramesFor(step.seconds);
    PlayerInput::Key(step.name, false);
    Frame();
    return {};
}

ScenarioRunner::Outcome ScenarioRunner::Touches(const ScenarioStep& step) {
    // Extra fingers rest where nothing takes a press (a backdrop may be under them), so only the count
    // matters to the game.
    const glm::vec2 screen = InputSystem::Current().screenSize();
    // The step names how many extra fingers should rest in total, not how many to add. Going from
    // 3 to 1 lifts fingers 3 and 2. Lifting the newest first keeps the numbers in use running from
    // 1 without gaps, which the numbering below depends on.
    while (static_cast<int64_t>(extraFingers_.size()) > step.count) {
        PlayerInput::FingerUp(extraFingers_.back(), {0.0f, 0.0f});
        extraFingers_.pop_back();
    }
    // Walks the 15 x 11 inner crossings of a 16 x 12 grid, row by row, and stops as soon as there
    // are enough fingers. On a 1280 x 720 screen the first point is (80, 60).
    for (int y = 1; y < 12 && static_cast<int64_t>(extraFingers_.size()) < step.count; ++y) {
        for (int x = 1; x < 16 && static_cast<int64_t>(extraFingers_.size()) < step.count; ++x) {
            const glm::vec2 point(screen.x * static_cast<float>(x) / 16.0f,
                                  screen.y * static_cast<float>(y) / 12.0f);
            if (ScenarioWorld::PressableOf(EventSystem::Current().RaycastTop(point))) continue;
            const int finger = 1 + static_cast<int>(extraFingers_.size());
            PlayerInput::FingerDown(finger, point);
            extraFingers_.push_back(finger);
        }
    }
    Frame();
    // Checked after the frame, with the fingers that did find a place already down.
    if (static_cast<int64_t>(extraFingers_.size()) < step.count)
        return {false, std::to_string(step.count) + " extra fingers on the screen",
                "only " + std::to_string(extraFingers_.size()) +
                    " places on the screen are free of pressable objects",
                ""};
    return {};
}

ScenarioRunner::Outcome ScenarioRunner::Wait(const ScenarioStep& step) {
    if (step.kind == ScenarioStep::Kind::WaitReal) {
        FramesFor(step.seconds);
        return {};
    }
    // Counted in game time, which the time scale can slow or stop, unlike the wait real handled
    // above.
    const double end = Time::time + step.seconds - 0.5 / host_.fps;
    const double realStart = Time::unscaledTime;
    do {
        Frame();
        // Four times the wanted span leaves room for slow motion: a wait of 200 s may take 800
        // real seconds, so a time scale of 0.5 gets through in 400. Waits up to 150 s get the flat
        // 600.
        if (Time::unscaledTime - realStart > std::max(kStuckAfterSeconds, 4.0 * step.seconds))
            return {false, Seconds(step.seconds) + " of game time passing",
                    "game time stood still (time scale " + Number(Time::timeScale) + ") for " +
                        Seconds(Time::unscaledTime - realStart) +
                        " of real time; a paused game needs wait real",
                    ""};
    } while (Time::time < end && !Application::IsQuitRequested());
    return {};
}

// Evaluates the condition anew on the present state and steps no frame. The history goes along so
// that conditions can count from a mark and include events from before a restart.
ScenarioCheck ScenarioRunner::Check(const ScenarioStep& step) const {
    return ScenarioCheck::Evaluate(step.condition, *host_.runtime, *world_, *log_, &history_);
}

// The opposite of During: it passes at the first moment the condition holds. That may be before a
// single frame has run, noted as "after 0.0 s".
ScenarioRunner::Outcome ScenarioRunner::WaitUntil(const ScenarioStep& step) {
    const double start = Time::unscaledTime;
    ScenarioCheck check = Check(step);
    while (!check.held) {
        // The loop tests the fresh check before it comes here, so a condition met in the last
        // permitted frame still passes, and so does a wait for the quit itself.
        if (Time::unscaledTime - start >= step.seconds || Application::IsQuitRequested())
            return {false, check.expected + " within " + Seconds(step.seconds),
                    check.seen + " after " + Seconds(Time::unscaledTime - start), ""};
        Frame();
        check = Check(step);
    }
    return {true, "", "", "after " + Seconds(Time::unscaledTime - start)};
}

// Runs no frame, so several expects in a row judge the same moment of the game.
ScenarioRunner::Outcome ScenarioRunner::Expect(const ScenarioStep& step) {
    ScenarioCheck check = Check(step);
    if (!check.held) return {false, check.expected, check.seen, ""};
    return {};
}

// Both autopilot steps fly through here. The pilot's callback writes into the two locals by
// reference, so the pilot has to be destroyed before this function returns.
ScenarioRunner::Flight ScenarioRunner::Fly(const std::function<bool()>& until, double limitSeconds) {
    Flight flight;
    AutopilotResult result;
    if (FlightRecorder* r = FlightRecorder::Active()) r->Note('u', "");
    ::Autopilot* pilot = InstallAutopilot(*host_.runtime, [&](const AutopilotResult& r) {
        result = r;
        flight.ended = true;
    });
    const double start = Time::unscaledTime;
    const double wallStart = WallSeconds();
    // The flight stops at the level's end, a quit, the time limit or the caller's condition,
    // whichever comes first. An empty `until` sets no condition.
    while (!flight.ended && !Application::IsQuitRequested() && Time::unscaledTime - start < limitSeconds &&
           !(until && until()))
        Frame();
    // Both durations are taken before the clean-up frame, so they cover the same stretch and their
    // ratio gives the speed.
    flight.wallSeconds = WallSeconds() - wallStart;
    flight.realSeconds = Time::unscaledTime - start;
    if (FlightRecorder* r = FlightRecorder::Active()) r->Note('U', "");
    host_.runtime->Destroy(pilot->gameObject());
    Frame();  // the stick it held is let go
    // These keep their defaults, an empty result and level 0, when the pilot never reported an
    // end; callers look at `ended` first.
    flight.result = result.result;
    flight.gameSeconds = result.gameSeconds;
    flight.level = result.level;
    return flight;
}

// Fails in two ways: this runner's limit or a quit ended the flight first, or the pilot itself
// reported "timeout". Any other result passes and is only named in the note, so a script that
// cares how the level ended has to check that separately.
ScenarioRunner::Outcome ScenarioRunner::Autopilot() {
    const Flight flight = Fly({}, kAutopilotLimitSeconds);
    if (!flight.ended || flight.result == "timeout")
        return {false, "the autopilot flying the level to its end",
                flight.ended
                    ? "the level had not ended after " + Seconds(flight.gameSeconds) + " of game time"
                    : "the level had not ended after " + Seconds(flight.realSeconds) + " of real time",
                ""};
    // How much faster than the wall clock the flight ran: the figure a headless run is judged by.
    std::ostringstream speed;
    // Rounded to a whole number: 300 simulated seconds flown in 2 wall seconds read as "150x". The
    // tiny lower bound avoids dividing by zero when no wall time was measured.
    speed.precision(0);
    speed << std::fixed << flight.realSeconds / std::max(flight.wallSeconds, 1e-6);
    return {true, "", "",
            "level " + std::to_string(flight.level) + " " + flight.result + " after " +
                Seconds(flight.gameSeconds) + " of game time, " + speed.str() + "x the wall clock"};
}

ScenarioRunner::Outcome ScenarioRunner::AutopilotUntil(const ScenarioStep& step) {
    // Checked before the first frame too: a condition that already holds hands back at once.
    ScenarioCheck check = Check(step);
    if (check.held) return {true, "", "", "held before the autopilot took the controls"};
    // The lambda stores each check in the outer variable, so the report below can quote what was
    // last seen and not just that the flight stopped.
    const Flight flight = Fly(
        [&] {
            check = Check(step);
            return check.held;
        },
        step.seconds);
    if (check.held) return {true, "", "", "the controls handed back after " + Seconds(flight.realSeconds)};
    return {false, check.expected + " while the autopilot flies, within " + Seconds(step.seconds),
            check.seen + (flight.ended ? " when the level ended (" + flight.result + ")"
                                       : " after " + Seconds(flight.realSeconds)),
            ""};
}

ScenarioRunner::Outcome ScenarioRunner::Ads(const ScenarioStep& step) {
    // A file beside the script, else a profile of the game data's ad_profiles (named with or without
    // ".json"), laid over the shipped profile; what the services are doing carries on under it.
    std::string error;
    const std::string profile = AdProfileName(step.name);
    if (FlightRecorder* r = FlightRecorder::Active()) r->Note('p', profile);
    if (!ServicesBuilder::SwitchAdProfile(profile, &error))
        return {false, "an ad profile named " + step.name + " that reads without a problem", error, ""};
    // Remembered only after the switch has worked, so Relaunch never brings back a profile that
    // could not be read.
    adProfile_ = AdProfileName(step.name);
    return {true, "", "", "profile " + step.name};
}

// "quiet.json" lying beside the script gives its absolute path; without such a file, both
// "quiet.json" and "quiet" give the bare name "quiet". The error_code overloads make a missing
// file an ordinary "no" instead of an exception.
std::string ScenarioRunner::AdProfileName(const std::string& name) const {
    std::error_code ec;
    const std::filesystem::path beside = host_.scriptFolder / name;
    if (std::filesystem::is_regular_file(beside, ec) && beside.extension() == ".json")
        return std::filesystem::absolute(beside, ec).string();
    return name.ends_with(".json") ? name.substr(0, name.size() - 5) : name;
}

// Gathers every problem rather than stopping at the first, and changes nothing in the game. Only
// start and ads steps are looked at, since they name things that can be looked up in advance.
std::vector<std::string> ScenarioRunner::Preflight(const ScenarioScript& script) const {
    std::vector<std::string> errors;
    for (const ScenarioStep& step : script.steps) {
        const std::string where = script.Where(step);
        const std::string at = (step.source.empty() && !script.name.empty() ? script.name + ":" : "") +
                               where + ": " + step.text + ": ";
        // The lookup is optional: if the host gives no hasScene, a wrong name comes to light only
        // when the step tries to load it.
        if (step.kind == ScenarioStep::Kind::Start && host_.hasScene && !host_.hasScene(step.name))
            errors.push_back(at + "the game has no scene named '" + step.name + "'");
        if (step.kind != ScenarioStep::Kind::Ads) continue;
        // A remaining .json ending means the file was found beside the script. A bare name must
        // exist in the data folder: "quiet" is sought as ad_profiles/quiet.json.
        const std::filesystem::path named = AdProfileName(step.name);
        std::error_code ec;
        if (named.extension() != ".json" &&
            !std::filesystem::is_regular_file(host_.dataFolder / "ad_profiles" / (named.string() + ".json"),
                                              ec))
            errors.push_back(at + "no ad profile named " + step.name +
                             " (known: " + ServicesBuilder::KnownProfiles(host_.dataFolder) + ")");
    }
    return errors;
}

// The input system and the application-state side are told separately, because the window event
// alone is fed only to input. The frame afterwards lets the game react before the next step.
ScenarioRunner::Outcome ScenarioRunner::AppSwitch(bool toBackground) {
    WindowEvent event;
    event.type = toBackground ? WindowEventType::Background : WindowEventType::Foreground;
    InputSystem::Current().Feed(event);
    NotifyAppSwitch(toBackground ? AppState::Background : AppState::Foreground);
    Frame();
    return {};
}

ScenarioRunner::Outcome ScenarioRunner::Screenshot(const ScenarioStep& step) {
    if (!host_.render) {
        // The frame runs even with nothing to draw, so a script advances the game equally far with
        // and without a renderer.
        Frame();
        return {true, "", "",
                "skipped: headless, no frames are drawn (run with --window or SDL_VIDEODRIVER=offscreen)"};
    }
    std::filesystem::path path = step.name;
    // The request is only noted here and carried out in the frame that follows, so the error is
    // read after that frame. The path is used as written, not taken relative to the script's
    // folder.
    host_.render->RequestScreenshot(path.string());
    Frame();
    if (!host_.render->lastScreenshotError().empty())
        return {false, "a PNG written to " + path.string(), host_.render->lastScreenshotError(), ""};
    return {true, "", "", "wrote " + path.string()};
}

// Turns the verdict of Press around: a target with a point to press fails, one without passes, and
// the reason it can't be pressed becomes the note.
ScenarioRunner::Outcome ScenarioRunner::Refused(const ScenarioStep& step) {
    const std::string expected = step.target.ToString() + " refusing a press";
    ScenarioWorld::Found found = world_->Resolve(step.target);
    if (!found.object) return {false, expected, found.why, ""};  // a misspelt target refuses nothing
    ScenarioWorld::PressPoint where = world_->WhereToPress(*found.object);
    if (where.point) return {false, expected, ScenarioWorld::PathOf(found.object) + " is pressable", ""};
    // A control that is shown but not interactable still gets the finger, so the game's own refusal is
    // what the script sees; a hidden or covered one is not tapped (the tap would land on something else).
    GameObject* pressable = ScenarioWorld::PressableOf(found.object);
    const auto centre =
        pressable && found.object->activeInHierarchy() ? PlayerInput::CentreOf(*pressable) : std::nullopt;
    // The finger goes down only if the topmost object at the centre leads back to this same
    // control. Otherwise the step passes on the earlier finding alone, without a tap.
    if (centre && ScenarioWorld::PressableOf(EventSystem::Current().RaycastTop(*centre)) == pressable) {
        PlayerInput::FingerDown(0, *centre);
        Frame();
        PlayerInput::FingerUp(0, *centre);
        Frame();
        return {true, "", "", where.why + "; tapped, and refused"};
    }
    return {true, "", "", where.why};
}

// Takes taps, holds and drags alike. There is no pressable target to demand here, so it passes
// wherever the finger lands and notes what was there.
ScenarioRunner::Outcome ScenarioRunner::AtPoint(const ScenarioStep& step) {
    // Written in pixels of the headless 1280 x 720 screen from the bottom left, so a script points at
    // the same place in any window.
    const glm::vec2 screen = InputSystem::Current().screenSize();
    const glm::vec2 scale = screen / glm::vec2(1280.0f, 720.0f);
    // In a 1920 x 1080 window the written point (640, 360) becomes (960, 540).
    const glm::vec2 from = glm::vec2(static_cast<float>(step.x), static_cast<float>(step.y)) * scale;
    // Read before the finger goes down, because the press may change or close what was there.
    const std::string landed = world_->WhatIsAt(from);
    // The sandbox's ads and consent form lie over the game: a finger there presses them, not the game.
    if (SandboxAdOverlay::Press(Services::AdDisplay(), {from.x, screen.y - from.y}, glm::ivec2(screen))) {
        // The overlay was given y counted from the top: 100 from the bottom of a 720 screen is
        // 620. Once it takes the press, the step is over; a hold or drag does not go on to the
        // game underneath.
        Frame();
        return {true, "", "", "on " + landed};
    }
    if (step.kind == ScenarioStep::Kind::Tap) {
        PlayerInput::FingerDown(0, from);
        Frame();
        PlayerInput::FingerUp(0, from);
        Frame();
        return {true, "", "", "on " + landed};
    }
    Drag(from, from + glm::vec2(static_cast<float>(step.dx), static_cast<float>(step.dy)) * scale,
         step.seconds);
    return {true, "", "", "from " + landed};
}

ScenarioRunner::Outcome ScenarioRunner::During(const ScenarioStep& step) {
    // Every frame of the span, the first one included, in real time so a paused game is no escape.
    const double start = Time::unscaledTime;
    // One second at 60 frames per second makes 61 checks: one before the first frame and one after
    // each of the 60.
    ScenarioCheck check = Check(step);
    while (check.held) {
        // A quit ends the span early with ok, and Run then fails the step because the game was not
        // supposed to end.
        if (Time::unscaledTime - start >= step.seconds - 0.5 / host_.fps || Application::IsQuitRequested())
            return {true, "", "", "held for " + Seconds(Time::unscaledTime - start)};
        Frame();
        check = Check(step);
    }
    return {false, check.expected + " on every frame for " + Seconds(step.seconds),
            check.seen + " after " + Seconds(Time::unscaledTime - start), ""};
}

// Closes and reopens the game in a fixed order: lift fingers, save analytics, close, move the
// clock, open, restore the ad profile, load the scene. The log capture and the marks are left
// alone, so counts taken from a mark stay meaningful across the restart.
ScenarioRunner::Outcome ScenarioRunner::Relaunch(const ScenarioStep& step) {
    const bool killed = step.kind == ScenarioStep::Kind::Kill;
    // Both callbacks are needed, and this is settled before anything is touched, so a host without
    // them keeps its game running.
    if (!host_.closeGame || !host_.openGame)
        return {false, "the game started again", "this run can't restart the game", ""};
    // The fingers resting on the screen go with the game; the analytics kept so far stay countable.
    for (int finger : extraFingers_)
        PlayerInput::FingerUp(finger, {0.0f, 0.0f});
    // Touches derives the next finger number from this list's size, so it starts again at 1 in the
    // new game.
    extraFingers_.clear();
    // Must come before the close, since the services are started anew and these events would no
    // longer be found there.
    for (AnalyticsEvent& e : Services::Current().sandboxAnalytics().Events())
        history_.earlierEvents.push_back(std::move(e));
    if (FlightRecorder* r = FlightRecorder::Active()) r->Note('x', killed ? "killed" : "closed");
    host_.closeGame(killed);
    // Moved while the game is closed, so that it wakes up to the later time, as after a real
    // absence.
    if (step.count != 0) DeviceClock::Advance(step.count);
    if (const std::string error = host_.openGame(); !error.empty())
        return {false, "the game started again on its stored settings", error, ""};
    // The ad network behaves as the script last said: it is the world's, not the game's.
    std::string error;
    // The fresh services have to exist before they can take the profile, and they get it before
    // the scene loads, so the scene starts under the same ad behaviour as before.
    if (!adProfile_.empty() && !ServicesBuilder::SwitchAdProfile(adProfile_, &error))
        return {false, "the ad profile " + adProfile_ + " again after the restart", error, ""};
    // Goes back to the scene the game first started in, not to the one that was active when it
    // closed.
    if (const std::string error = host_.startScene(startedIn_); !error.empty())
        return {false, "the game started again in " + startedIn_, error, ""};
    return {true, "", "", std::string(killed ? "killed" : "closed") + ", started again in " + startedIn_};
}

ScenarioRunner::Outcome ScenarioRunner::Mark(const ScenarioStep& step) {
    // Using a name again moves its mark to the present; a new name adds one.
    ScenarioHistory::Mark& mark = history_.marks[step.name];
    mark.logLines = log_->Lines().size();
    // Counts over all launches: 12 earlier events and 3 current ones give 15. After a restart the
    // 3 have joined the earlier ones, so the position still fits the combined list.
    mark.events = history_.earlierEvents.size() + Services::Current().sandboxAnalytics().Events().size();
    return {};
}

void ScenarioRunner::SetClock(int64_t unixSeconds) {
    // From here the device clock follows the simulated time on from that moment.
    DeviceClock::Override(unixSeconds);
    // Both counters must be reset together with the clock. If clockMoved_ kept an old 90, the
    // device clock would stand still for the next 90 simulated seconds.
    clockStartedAt_ = Time::unscaledTime;
    clockMoved_ = 0;
}
