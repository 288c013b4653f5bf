#pragma once
#include <string>
#include <vector>

#include "engine/store/PrefsEntry.h"

// What reading a settings file found.
struct PrefsReadResult {
    enum class Status {
        Missing,     // no file yet (or an empty one): a first start
        Healthy,     // every row read and made sense
        Damaged,     // not a settings file, or broken: entries hold what could be recovered
        Unreadable,  // could not be opened or read for a reason that is not damage (permissions, a lock)
    };
    Status status = Status::Missing;
    std::vector<PrefsEntry> entries;  // sorted by key, one per key
    std::string problem;              // for the log line when not Missing or Healthy
};

// Reads a settings file without trusting it. It first reads through SQLite, tolerating a file shorter than
// its header claims; if anything is wrong it adds the rows it can still find on the file's pages.
class PrefsFileReader {
public:
    // readOnly: the file is opened for reading only (a read-only file or folder, or one owned elsewhere).
    static PrefsReadResult Read(const std::string& path, bool readOnly = false);
};
