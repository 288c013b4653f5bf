#pragma once
#include <memory>
#include <string>

// One process at a time owns a settings file: the owner holds an advisory lock on "<file>.lock" for as
// long as the file is open, so a second game (or the prefs tool writing) cannot overwrite what the first
// one keeps in memory. The lock goes with the process: a crash or a kill releases it.
class PrefsOwnerLock {
public:
    enum class Outcome {
        Owned,          // this process owns the file now
        HeldElsewhere,  // another running process owns it
        Unavailable,    // no lock could be made (a read-only folder, a file system without locks)
    };
    static Outcome Acquire(const std::string& settingsPath, std::unique_ptr<PrefsOwnerLock>& lock);
    ~PrefsOwnerLock();
    PrefsOwnerLock(const PrefsOwnerLock&) = delete;
    PrefsOwnerLock& operator=(const PrefsOwnerLock&) = delete;

private:
    explicit PrefsOwnerLock(int fd) : fd_(fd) {}
    int fd_;
};
