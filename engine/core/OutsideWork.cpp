/*
 * Tracks work whose answer arrives later, possibly on another thread, and hands the answers to
 * callbacks from inside ApplyAnswers. Start files a job under a ticket and launches it with a
 * function that stores the answer; ApplyAnswers then collects answered jobs and calls the observer
 * and each job's apply. While holding, it first waits for unanswered jobs up to their deadlines.
 * While replaying, nothing is launched or waited for, and answers come in through Give.
 */
#include "engine/core/OutsideWork.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

#include "engine/core/ErrorBoundary.h"
#include "engine/core/Log.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Job {
    std::string what;
    Clock::time_point deadline;
    OutsideWork::Apply apply;
    bool answered = false;
    bool overdue = false;  // held for until its limit, then let go: said so once
    std::string answer;
};

struct State {
    std::mutex mutex;
    std::condition_variable answered;
    // Callbacks follow the order of starting, not of finishing: if job 2 answers before job 1 and
    // both are collected together, job 1 is still applied first.
    std::map<OutsideWork::Ticket, Job> jobs;  // in ticket order
    OutsideWork::Ticket next = 1;
    uint64_t generation = 0;  // answers from a previous runtime's work are dropped
    bool holding = true;
    bool replaying = false;
    OutsideWork::Observer observer;
};

State& TheState() {
    static State state;
    return state;
}

}  // namespace

OutsideWork::Ticket OutsideWork::Start(std::string what, double timeoutSeconds, Run run, Apply apply) {
    State& s = TheState();
    Ticket ticket;
    uint64_t generation;
    bool replaying;
    {
        std::lock_guard lock(s.mutex);
        ticket = s.next++;
        generation = s.generation;
        replaying = s.replaying;
        Job& job = s.jobs[ticket];
        job.what = std::move(what);
        // The deadline is fixed here, not when waiting begins. A negative timeout counts as zero,
        // so the job is due at once.
        job.deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(std::max(0.0, timeoutSeconds)));
        job.apply = std::move(apply);
    }
    // The job is already filed and the mutex released, so run may answer before it returns.
    // Without a launch, the job stays until it is given an answer, cancelled or reset.
    if (replaying || !run) return ticket;
    run([ticket, generation](std::string answer) {
        State& st = TheState();
        {
            std::lock_guard lock(st.mutex);
            if (st.generation != generation) return;
            auto it = st.jobs.find(ticket);
            // An answer to a cancelled job is dropped, and of several answers the first one
            // counts.
            if (it == st.jobs.end() || it->second.answered) return;
            it->second.answered = true;
            it->second.answer = std::move(answer);
        }
        st.answered.notify_all();
    });
    return ticket;
}

void OutsideWork::Cancel(Ticket ticket) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // This forgets the job without stopping its work. A job already collected by ApplyAnswers is
    // no longer here, so its apply still runs.
    s.jobs.erase(ticket);
}

void OutsideWork::ApplyAnswers() {
    State& s = TheState();
    std::vector<std::pair<Ticket, Job>> ready;
    std::vector<std::string> overdue;
    {
        std::unique_lock lock(s.mutex);
        if (s.jobs.empty()) return;
        if (s.holding && !s.replaying) {
            for (auto& [ticket, job] : s.jobs) {
                // An overdue job holds up only one call; its answer is still collected whenever it
                // comes.
                if (job.overdue) continue;
                const Ticket t = ticket;
                // Waiting releases the mutex so answers can be stored. Since deadlines run from
                // Start, waits overlap: two jobs started together with 2-second limits hold the
                // caller for about 2 seconds, not 4.
                s.answered.wait_until(lock, job.deadline, [&] {
                    auto it = s.jobs.find(t);
                    return it == s.jobs.end() || it->second.answered;
                });
                auto it = s.jobs.find(t);
                if (it != s.jobs.end() && !it->second.answered) {
                    it->second.overdue = true;
                    overdue.push_back(it->second.what);
                }
            }
        }
        for (auto it = s.jobs.begin(); it != s.jobs.end();) {
            if (it->second.answered) {
                // Jobs are moved out so their callbacks run without the mutex and may call Start
                // or Cancel. A job started by a callback waits for the next call.
                ready.emplace_back(it->first, std::move(it->second));
                it = s.jobs.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const std::string& what : overdue)
        Log::Warning("outside work",
                     what + " is still out after its time limit; the run goes on without it and " +
                         "can't be repeated exactly from here on");
    Observer observer = s.observer;
    for (auto& entry : ready) {
        const auto ticket = entry.first;  // named, not bound: the browser's compiler can't capture bindings
        auto& job = entry.second;
        // The observer sees the answer before it is applied, and has its own boundary so that its
        // error doesn't skip the apply.
        if (observer)
            ErrorBoundary::Run("outside work observer", [&] { observer(ticket, job.what, job.answer); });
        if (job.apply) ErrorBoundary::Run(job.what, [&] { job.apply(job.answer); });
    }
}

void OutsideWork::SetHolding(bool holding) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.holding = holding;
}

bool OutsideWork::Holding() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.holding;
}

void OutsideWork::SetReplaying(bool replaying) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.replaying = replaying;
}

void OutsideWork::Give(Ticket ticket, std::string answer) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    auto it = s.jobs.find(ticket);
    if (it == s.jobs.end()) return;
    // Unlike an answer from run, a second Give before collection replaces the first.
    it->second.answered = true;
    it->second.answer = std::move(answer);
}

void OutsideWork::SetObserver(Observer observer) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.observer = std::move(observer);
}

size_t OutsideWork::InFlight() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // Includes overdue jobs and answered ones not yet collected.
    return s.jobs.size();
}

void OutsideWork::Reset() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.jobs.clear();
    s.next = 1;
    // Tickets restart at 1, so a late answer to the old ticket 1 would match the new one; the
    // raised generation tells them apart.
    ++s.generation;
    s.holding = true;
    s.replaying = false;
    s.observer = nullptr;
}
