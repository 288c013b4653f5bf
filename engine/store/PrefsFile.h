#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/store/PrefsEntry.h"

struct sqlite3;
struct sqlite3_stmt;

// The open settings file, for writing. Each Write is one transaction. In write-ahead-log mode a commit is on
// its way to the disk when Write returns, so it survives the process being killed; a synced Write (or Sync)
// also waits for the disk, so it survives losing power.
class PrefsFile {
public:
    // Opens or creates the file; nullptr with the reason in error when it cannot be used.
    static std::unique_ptr<PrefsFile> Open(const std::string& path, std::string& error);
    ~PrefsFile();
    PrefsFile(const PrefsFile&) = delete;
    PrefsFile& operator=(const PrefsFile&) = delete;

    bool Write(const std::vector<PrefsEntry>& entries, bool synced, std::string& error);
    // Makes every earlier commit survive losing power.
    bool Sync(std::string& error);
    // For a process that inherited the connection through fork(): forget it without closing, as closing
    // would touch the parent's locks and log.
    void Abandon();

private:
    PrefsFile() = default;
    bool Exec(const char* sql, std::string& error);
    bool Step(sqlite3_stmt* statement, std::string& error);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    bool writeAheadLog_ = false;
};
