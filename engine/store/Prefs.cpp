#include "engine/store/Prefs.h"

#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "engine/core/Log.h"
#include "engine/store/PrefsFile.h"
#include "engine/store/PrefsFileReader.h"
#include "engine/store/PrefsOwnerLock.h"
#include "engine/store/PrefsRecovery.h"

namespace {

namespace fs = std::filesystem;

struct PrefsState {
    std::map<std::string, PrefsValue> values;
    std::set<std::string> changed;  // keys written since the last commit
    std::unique_ptr<PrefsFile> file;
    std::string path;
    std::unique_ptr<PrefsOwnerLock> lock;
    bool ownedElsewhere = false;   // the last Open found another process owning the file
    pid_t owner = 0;               // the process that opened the file
    bool unsyncedCommits = false;  // committed but maybe not on the disk yet
    bool failing = false;          // the last commit failed and was logged

    ~PrefsState() {
        // A process forked from the game must not close (and so checkpoint) the game's connection.
        if (file && owner != getpid()) file->Abandon();
    }
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

// A child made by fork() shares nothing with the game's file: it starts from an empty in-memory store.
void ForgetInheritedFile() {
    PrefsState& s = State();
    if (!s.file || s.owner == getpid()) return;
    s.file->Abandon();
    s.file.reset();
    s.lock.reset();  // the parent's lock stays: it is the same open file
    s.path.clear();
}

template <typename T>
T Read(const std::string& key, T def) {
    const auto found = State().values.find(key);
    if (found == State().values.end()) return def;
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : def;
}

void Write(const std::string& key, PrefsValue value) {
    PrefsState& s = State();
    auto found = s.values.find(key);
    if (found != s.values.end()) {
        if (SamePrefsValue(found->second, value))
            return;  // nothing to commit for a rewrite of the same value
        found->second = std::move(value);
    } else {
        s.values.emplace(key, std::move(value));
    }
    s.changed.insert(key);
}

std::vector<PrefsEntry> ChangedEntries() {
    std::vector<PrefsEntry> entries;
    for (const std::string& key : State().changed)
        entries.push_back({key, State().values.at(key)});
    return entries;
}

void ReportCommitFailure(const std::string& error) {
    if (State().failing) return;  // once per run of failures, not once per frame
    State().failing = true;
    // A file made read-only while the game runs will not come back by itself; a full disk may.
    const bool readOnly = error.find("readonly") != std::string::npos;
    Log::Error("prefs", "could not write the stored settings to " + State().path + " (" + error +
                            (readOnly ? "); progress is not being kept"
                                      : "); changes are kept in memory and tried again each frame"));
}

// Whether this process may change the file (or create it) in its folder.
bool CanWrite(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    if (::access(folder.empty() ? "." : folder.c_str(), W_OK) != 0) return false;
    return ::access(path.c_str(), F_OK) != 0 || ::access(path.c_str(), W_OK) == 0;
}

bool Commit(bool synced) {
    PrefsState& s = State();
    std::string error;
    if (!s.file->Write(ChangedEntries(), synced, error)) {
        ReportCommitFailure(error);
        return false;
    }
    s.changed.clear();
    s.unsyncedCommits = !synced;
    if (s.failing) Log::Info("prefs", "the stored settings are written again");
    s.failing = false;
    return true;
}

std::string CountText(size_t count) {
    return std::to_string(count) + (count == 1 ? " setting" : " settings");
}

}  // namespace

bool Prefs::Open(const std::string& path) {
    Close();
    PrefsState& s = State();
    s.ownedElsewhere = false;

    std::error_code code;
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) fs::create_directories(folder, code);
    if (code) {
        Log::Error("prefs", "could not create the folder " + folder.string() + " for the stored settings (" +
                                code.message() + "); settings will not be kept after this run");
        return false;
    }

    const PrefsOwnerLock::Outcome owner = PrefsOwnerLock::Acquire(path, s.lock);
    if (owner == PrefsOwnerLock::Outcome::HeldElsewhere) {
        s.ownedElsewhere = true;  // the caller says it, in its own words
        return false;
    }
    // Without a lock (a file system that has none) the file is still ours to write; a read-only folder
    // is caught by CanWrite.
    bool writable = CanWrite(path);
    if (writable) PrefsRecovery::FinishInterrupted(path);

    // The bytes as they are, before anything opens the file: a damaged file is kept aside untouched.
    const PrefsRecovery::Snapshot original = writable ? PrefsRecovery::Take(path) : PrefsRecovery::Snapshot{};
    PrefsReadResult read = PrefsFileReader::Read(path, !writable);
    std::string unwritableWhy = "a read-only file or folder";
    if (read.status == PrefsReadResult::Status::Unreadable && writable) {
        // A full disk leaves SQLite no room for the files it writes beside the settings even to read
        // them; the file itself may be intact, and reads as a read-only one does.
        PrefsReadResult asReadOnly = PrefsFileReader::Read(path, true);
        if (asReadOnly.status != PrefsReadResult::Status::Unreadable) {
            unwritableWhy = read.problem;
            read = std::move(asReadOnly);
            writable = false;
        }
    }
    for (PrefsEntry& entry : read.entries)
        s.values.emplace(std::move(entry.key), std::move(entry.value));

    if (read.status == PrefsReadResult::Status::Unreadable) {
        Log::Error("prefs", "could not read the stored settings at " + path + ": " + read.problem +
                                "; the file is left as it is and settings will not be kept after this run");
        s.lock.reset();
        return false;
    }
    if (!writable) {
        Log::Warning("prefs", "the stored settings at " + path + " can't be written (" + unwritableWhy +
                                  "); the game starts from the " + CountText(s.values.size()) +
                                  " in it, but progress is not being kept");
        s.lock.reset();
        return false;
    }
    if (read.status == PrefsReadResult::Status::Damaged) {
        std::vector<PrefsEntry> recovered;
        for (const auto& [key, value] : s.values)
            recovered.push_back({key, value});
        std::string aside, error;
        if (!PrefsRecovery::Replace(path, original, recovered, aside, error)) {
            Log::Error("prefs", "the stored settings at " + path + " are damaged (" + read.problem +
                                    ") and could not be replaced (" + error + "); going on with the " +
                                    CountText(s.values.size()) +
                                    " recovered, but progress is not being kept this run");
            s.lock.reset();
            return false;
        }
        Log::Warning("prefs", "the stored settings at " + path + " were damaged (" + read.problem +
                                  "); the file is kept as " + aside + " and the game goes on with the " +
                                  CountText(s.values.size()) + " that could be recovered");
    }

    std::string error;
    s.file = PrefsFile::Open(path, error);
    if (!s.file) {
        Log::Error("prefs", "could not open the stored settings at " + path + " for writing (" + error +
                                "); settings will not be kept after this run");
        s.lock.reset();
        return false;
    }
    s.path = path;
    s.owner = getpid();
    return true;
}

bool Prefs::OwnedElsewhere() {
    return State().ownedElsewhere;
}

bool Prefs::OpenForReading(const std::string& path) {
    Close();
    PrefsReadResult read = PrefsFileReader::Read(path, true);
    for (PrefsEntry& entry : read.entries)
        State().values.emplace(std::move(entry.key), std::move(entry.value));
    return read.status != PrefsReadResult::Status::Unreadable;
}

void Prefs::Close() {
    ForgetInheritedFile();
    PrefsState& s = State();
    if (s.file) {
        Save();
        s.file.reset();
    }
    s.lock.reset();
    s.values.clear();
    s.changed.clear();
    s.path.clear();
    s.unsyncedCommits = false;
    s.failing = false;
}

void Prefs::Abandon() {
    State().changed.clear();
    Close();
}

bool Prefs::IsOpen() {
    return State().file != nullptr;
}
const std::string& Prefs::Path() {
    return State().path;
}

int Prefs::GetInt(const std::string& key, int def) {
    return Read<int>(key, def);
}
float Prefs::GetFloat(const std::string& key, float def) {
    return Read<float>(key, def);
}
std::string Prefs::GetString(const std::string& key, std::string def) {
    return Read<std::string>(key, std::move(def));
}

void Prefs::SetInt(const std::string& key, int value) {
    Write(key, value);
}
void Prefs::SetFloat(const std::string& key, float value) {
    if (std::isnan(value)) {
        Log::Warning("prefs", "refused to store a float that is not a number under \"" + key + "\"");
        return;
    }
    Write(key, value);
}
void Prefs::SetString(const std::string& key, std::string value) {
    Write(key, std::move(value));
}

bool Prefs::HasKey(const std::string& key) {
    return State().values.contains(key);
}

std::optional<PrefsValue> Prefs::Find(const std::string& key) {
    const auto found = State().values.find(key);
    if (found == State().values.end()) return std::nullopt;
    return found->second;
}

bool Prefs::Save() {
    ForgetInheritedFile();
    PrefsState& s = State();
    if (!s.file) return false;
    if (!s.changed.empty()) return Commit(true);
    if (!s.unsyncedCommits) return true;
    std::string error;
    if (!s.file->Sync(error)) {
        Log::Error("prefs",
                   "could not flush the stored settings at " + s.path + " to the disk (" + error + ")");
        return false;
    }
    s.unsyncedCommits = false;
    return true;
}

void Prefs::CommitFrame() {
    ForgetInheritedFile();
    if (!State().file || State().changed.empty()) return;
    Commit(false);
}

std::vector<PrefsEntry> Prefs::All() {
    std::vector<PrefsEntry> entries;
    entries.reserve(State().values.size());
    for (const auto& [key, value] : State().values)
        entries.push_back({key, value});
    return entries;
}

std::string Prefs::DefaultPath() {
    // The XDG rules: an empty or relative XDG_DATA_HOME is ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    fs::path base;
    if (dataHome && dataHome[0] == '/') {
        base = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !home[0]) {
            const passwd* user = getpwuid(getuid());
            home = user && user->pw_dir ? user->pw_dir : ".";
        }
        base = fs::path(home) / ".local" / "share";
    }
    return (base / "hangar24" / "prefs.sqlite").string();
}
