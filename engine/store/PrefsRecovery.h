#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/PrefsEntry.h"

// Replaces a damaged settings file without ever losing what it held, whenever the process dies:
// 1. the bytes of the file and its write-ahead log are taken before anything opens them (when there is
//    no log, reading cannot change the file, and the bytes are taken from the disk only when needed);
// 2. if the file proves damaged, those bytes are written aside and made durable;
// 3. the recovered settings go into a new file, made durable, and only then renamed over the damaged one.
// A start after a kill finishes a swap whose new file was complete.
class PrefsRecovery {
public:
    struct Snapshot {
        std::optional<std::string> file, log;
        bool onDisk = false;  // no log: the file as it stands on the disk is the snapshot
    };
    static Snapshot Take(const std::string& path);

    // A complete recovered file left by a killed start replaces the damaged one; a half-written one goes.
    static void FinishInterrupted(const std::string& path);

    // Steps 2 and 3. Returns false with the reason when the aside copy or the new file could not be made;
    // the damaged file is then left where it is.
    static bool Replace(const std::string& path, const Snapshot& original,
                        const std::vector<PrefsEntry>& entries, std::string& aside, std::string& error);

    // Called between the steps with the step's name; tests kill the process there.
    static inline std::function<void(const char* step)> betweenSteps;
};
