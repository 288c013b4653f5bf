#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Work done outside the frame loop whose answer the game waits for: an HTTP fetch, reading a watched
// file. The work itself runs on a service's own thread; its answer is applied on the main thread at the
// start of a frame, in the order the work was started.
//
// While work is in flight, a run whose frames are stepped (headless, scenarios, tests) holds its frame
// clock at the next frame until the answer is in, up to the work's own time limit: the answer lands on
// the same frame on every run that gets the same answer, however loaded the machine. A run at the wall
// clock's pace (the game in a window) never holds; an answer lands on the frame it arrives by. Work
// that outlives its limit says so in one line, since from then on the run can't be repeated exactly.
//
// An answer is text, so a recording can keep it and a replay can hand it back without doing the work.
class OutsideWork {
public:
    using Ticket = uint64_t;
    using Answer = std::function<void(std::string answer)>;  // callable from any thread, once
    using Run = std::function<void(Answer answer)>;
    using Apply = std::function<void(const std::string& answer)>;
    using Observer = std::function<void(Ticket ticket, const std::string& what, const std::string& answer)>;

    // Main thread. Starts run at once (unless a replay gives the answers) and applies its answer at a
    // frame start. Tickets count from 1 in each runtime.
    static Ticket Start(std::string what, double timeoutSeconds, Run run, Apply apply);
    // The answer is no longer wanted (its service is gone): nothing holds for it or applies it.
    static void Cancel(Ticket ticket);

    // The runtime, at the start of every frame: holds for the work in flight when holding, then applies
    // every answer that is in, in ticket order.
    static void ApplyAnswers();

    static void SetHolding(bool holding);
    static bool Holding();
    // In a replay no work is started: the recorded answers are given back for the frames they landed on.
    static void SetReplaying(bool replaying);
    static void Give(Ticket ticket, std::string answer);
    // Told of every answer as it is applied (the flight recorder).
    static void SetObserver(Observer observer);

    static size_t InFlight();
    // A new runtime: nothing in flight, tickets from 1, holding, no replay, no observer.
    static void Reset();
};
