/*
 * Holds one SQLite connection for writing settings, with three statements compiled at opening and
 * reused by each write. Open settles the journal mode first, because the sync level that makes a
 * commit durable depends on it, then creates the table, then prepares the statements that need it.
 * Write puts its entries in one transaction, so a failure part way stores none of them.
 */
#include "engine/store/PrefsFile.h"

#include <sqlite3.h>

namespace {
// WITHOUT ROWID puts the rows on index pages, which is where PrefsPageScanner looks for them in a
// damaged file. The value column has no declared type, so an integer, a float or a text is stored
// as it was bound.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT "
    "ROWID";
}  // namespace

std::unique_ptr<PrefsFile> PrefsFile::Open(const std::string& path, std::string& error) {
    std::unique_ptr<PrefsFile> file(new PrefsFile());
    const int code =
        sqlite3_open_v2(path.c_str(), &file->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        error = file->db_ ? sqlite3_errmsg(file->db_) : sqlite3_errstr(code);
        return nullptr;
    }
    // The prefs tool may hold the file for a moment while the game runs.
    sqlite3_busy_timeout(file->db_, 200);

    sqlite3_stmt* mode = nullptr;
    if (sqlite3_prepare_v2(file->db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr) == SQLITE_OK &&
        sqlite3_step(mode) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mode, 0));
        file->writeAheadLog_ = text && std::string(text) == "wal";
    }
    sqlite3_finalize(mode);
    // With a write-ahead log, NORMAL still survives the process dying; without one (a file system that
    // cannot share memory), only FULL makes each commit durable.
    // Secure delete zeroes freed pages, so a page scan of a damaged file never finds stale settings.
    const char* setup = file->writeAheadLog_ ? "PRAGMA synchronous=NORMAL; PRAGMA secure_delete=ON"
                                             : "PRAGMA synchronous=FULL; PRAGMA secure_delete=ON";
    if (!file->Exec(setup, error) || !file->Exec(kCreateTable, error)) return nullptr;

    auto prepare = [&](const char* sql, sqlite3_stmt** statement) {
        if (sqlite3_prepare_v3(file->db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) ==
            SQLITE_OK) {
            return true;
        }
        error = sqlite3_errmsg(file->db_);
        return false;
    };
    // IMMEDIATE takes the write lock at BEGIN, so a busy file fails before any row is sent. A
    // prefs table that already exists without these columns makes the INSERT fail to prepare, and
    // Open gives up.
    if (!prepare("BEGIN IMMEDIATE", &file->begin_) || !prepare("COMMIT", &file->commit_) ||
        !prepare("INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", &file->upsert_)) {
        return nullptr;
    }
    return file;
}

PrefsFile::~PrefsFile() {
    sqlite3_finalize(begin_);
    sqlite3_finalize(commit_);
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
}

void PrefsFile::Abandon() {
    begin_ = commit_ = upsert_ = nullptr, db_ = nullptr;
}

bool PrefsFile::Exec(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    return false;
}

bool PrefsFile::Step(sqlite3_stmt* statement, std::string& error) {
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (code == SQLITE_DONE || code == SQLITE_ROW) return true;
    error = sqlite3_errmsg(db_);
    return false;
}

bool PrefsFile::Write(const std::vector<PrefsEntry>& entries, bool synced, std::string& error) {
    // SQLite refuses to change the sync level inside a transaction, so it is raised before BEGIN
    // and lowered after COMMIT or ROLLBACK.
    if (synced && writeAheadLog_ && !Exec("PRAGMA synchronous=FULL", error)) return false;
    bool ok = Step(begin_, error);
    for (size_t i = 0; ok && i < entries.size(); ++i) {
        const PrefsEntry& entry = entries[i];
        // SQLITE_STATIC makes no copy: the entry's text must stay in place until Step has run and
        // the bindings are cleared.
        sqlite3_bind_text(upsert_, 1, entry.key.data(), int(entry.key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert_, 2, PrefsKindName(entry.Kind()), -1, SQLITE_STATIC);
        if (const int* i32 = std::get_if<int>(&entry.value)) {
            sqlite3_bind_int(upsert_, 3, *i32);
        } else if (const float* f = std::get_if<float>(&entry.value)) {
            sqlite3_bind_double(upsert_, 3, double(*f));
        } else {
            const std::string& text = std::get<std::string>(entry.value);
            sqlite3_bind_text(upsert_, 3, text.data(), int(text.size()), SQLITE_STATIC);
        }
        ok = Step(upsert_, error);
        sqlite3_clear_bindings(upsert_);
    }
    if (ok) ok = Step(commit_, error);
    // A failed BEGIN opens no transaction and some errors end it by themselves; autocommit is off
    // only while one is open. Left open, it would make the next BEGIN fail.
    if (!ok && !sqlite3_get_autocommit(db_)) {
        std::string ignored;
        Exec("ROLLBACK", ignored);
    }
    if (synced && writeAheadLog_) {
        std::string ignored;
        Exec("PRAGMA synchronous=NORMAL", ignored);
    }
    return ok;
}

bool PrefsFile::Sync(std::string& error) {
    if (!writeAheadLog_) return true;  // every commit was already synced
    // A checkpoint syncs the log before copying it into the file, then syncs the file.
    const int code = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (code == SQLITE_OK) return true;
    error = sqlite3_errmsg(db_);
    return false;
}
