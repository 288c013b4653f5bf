#pragma once
#include <memory>
#include <string>

// One process at a time owns a settings file: the owner holds advisory locks for as long as the file is
// open, so a second game (or the prefs tool writing) cannot overwrite what the first one keeps in memory.
// The file is known by what it is, not by the name it was reached through: "<real path>.lock" beside the
// file a symlink leads to, and the settings file itself, which every hard link to it shares. The locks go
// with the process: a crash or a kill releases them.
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
    PrefsOwnerLock(int besideFd, int fileFd) : besideFd_(besideFd), fileFd_(fileFd) {}
    int besideFd_;  // "<real path>.lock", or -1
    int fileFd_;    // the settings file itself, or -1 while it does not exist yet
};
