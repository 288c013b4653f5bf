#pragma once
#include <string>

// The stored settings of one run of the game: opened when the run boots, saved and closed once however the
// run ends (its last frame, a refused start, bad data), so no way out of a run leaves writes uncommitted.
class SettingsSession {
public:
    // Opens the file at path. A file that cannot be kept on disk still gives a session: the store has
    // said in one line why, and the settings live in memory for this run.
    explicit SettingsSession(const std::string& path);
    ~SettingsSession();
    SettingsSession(const SettingsSession&) = delete;
    SettingsSession& operator=(const SettingsSession&) = delete;

    // Another running game owns the file: this run must not start on it.
    bool ownedElsewhere() const { return ownedElsewhere_; }
    const std::string& path() const { return path_; }

    // Saves what is pending and closes the file; later calls do nothing.
    void Close();

private:
    std::string path_;
    bool ownedElsewhere_ = false;
    bool open_ = false;
};
