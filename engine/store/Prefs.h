#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/store/PrefsEntry.h"

// The game's stored settings: text keys mapped to an integer, a float or a text, kept in a SQLite file in
// the player's data folder. Reads come from memory. Writes are committed by CommitFrame at the end of the
// frame they were made in, all of that frame's changes in one transaction, durable against the process being
// killed once it returns; Save commits at once and waits for the disk.
//
// A damaged or foreign file never stops the game: the damage is logged, the file is moved aside (never
// deleted) and the game goes on with every setting that could be recovered from it.
//
// Before Open (and after Close) the store works in memory only, so tests and tools never need a file.
// Main thread only.
class Prefs {
public:
    // Opens the file at path, creating its folders, and loads it; an open store is closed first. Returns
    // false when the settings cannot be kept on disk (they then live in memory for this run).
    // One process owns a file at a time: while another running game has it open, Open refuses and
    // OwnedElsewhere says so. A read-only file or folder is read, and nothing is written.
    static bool Open(const std::string& path);
    static bool OwnedElsewhere();
    // Loads the settings of a file without owning it or writing anything (the prefs tool reading while
    // the game runs).
    static bool OpenForReading(const std::string& path);
    // Commits what is pending, then forgets every setting.
    static void Close();
    // Closes as a killed process ends: what was not committed yet is lost, what was stays.
    static void Abandon();
    static bool IsOpen();
    static const std::string& Path();  // the open file, or empty

    // A read of an absent key, or of a key of another kind, gives def.
    static int GetInt(const std::string& key, int def = 0);
    static float GetFloat(const std::string& key, float def = 0.0f);
    static std::string GetString(const std::string& key, std::string def = "");
    // Writing creates the key or replaces it, whatever kind it had.
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);  // NaN is refused with a log line
    static void SetString(const std::string& key, std::string value);
    static bool HasKey(const std::string& key);
    static std::optional<PrefsValue> Find(const std::string& key);  // of whatever kind

    // Commits every pending change and waits until it, and every earlier commit, is on the disk.
    // Returns false when that failed or no file is open.
    static bool Save();
    // End of frame: every key changed since the last commit, in one transaction; nothing when unchanged.
    static void CommitFrame();

    static std::vector<PrefsEntry> All();  // sorted by key

    // $XDG_DATA_HOME/hangar24/prefs.sqlite, else ~/.local/share/hangar24/prefs.sqlite.
    static std::string DefaultPath();
};
