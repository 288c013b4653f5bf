#include "engine/store/PrefsFileReader.h"

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "engine/store/PrefsPageScanner.h"
#include "engine/store/PrefsRawRow.h"

namespace {

namespace fs = std::filesystem;
using Status = PrefsReadResult::Status;

// SQLite results that mean the bytes are wrong, as opposed to the file being out of reach.
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || code == SQLITE_IOERR_SHORT_READ ||
           primary == SQLITE_FORMAT || primary == SQLITE_RANGE;
}

// The integrity check lists every problem over many lines; the log line gets the first and a count.
std::string FirstProblem(const std::string& report) {
    std::vector<std::string> problems;
    size_t start = 0;
    while (start <= report.size()) {
        size_t end = report.find('\n', start);
        if (end == std::string::npos) end = report.size();
        const std::string line = report.substr(start, end - start);
        if (!line.empty() && !line.starts_with("***")) problems.push_back(line);
        start = end + 1;
    }
    if (problems.empty()) return report;
    if (problems.size() == 1) return problems[0];
    return problems[0] + " (and " + std::to_string(problems.size() - 1) + " more)";
}

PrefsRawRow::Cell ReadColumn(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return int64_t{sqlite3_column_int64(statement, column)};
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement, column);
        case SQLITE_NULL:
            return PrefsRawRow::Null{};
        default: {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
            return std::string(bytes ? bytes : "", size_t(sqlite3_column_bytes(statement, column)));
        }
    }
}

class Reading {
public:
    Reading(std::string path, bool readOnly) : path_(std::move(path)), readOnly_(readOnly) {}
    ~Reading() {
        if (db_) sqlite3_close(db_);
    }

    PrefsReadResult Run() {
        std::error_code error;
        const fs::file_status status = fs::status(path_, error);
        if (!fs::exists(status)) return {Status::Missing, {}, {}};
        if (!fs::is_regular_file(status)) return {Status::Unreadable, {}, "it is not a regular file"};
        auto sizeOf = [](const std::string& file) {
            std::error_code ignored;
            const uintmax_t size = fs::file_size(file, ignored);
            return ignored ? uintmax_t{0} : size;
        };
        if (sizeOf(path_) == 0 && sizeOf(path_ + "-wal") == 0) return {Status::Missing, {}, {}};

        ReadThroughSqlite();
        if (db_) {
            sqlite3_close(db_);  // lets SQLite fold a write-ahead log into the file before any page scan
            db_ = nullptr;
        }
        if (status_ == Status::Damaged) {
            for (PrefsEntry& entry : PrefsPageScanner::Scan(path_)) {
                if (!found_.contains(entry.key)) found_.emplace(entry.key, std::move(entry.value));
            }
        }
        PrefsReadResult result{status_, {}, problem_};
        for (auto& [key, value] : found_)
            result.entries.push_back({key, std::move(value)});
        return result;
    }

private:
    void Fail(int code, const std::string& what) {
        if (status_ == Status::Unreadable) return;
        const Status status = IsDamage(code) ? Status::Damaged : Status::Unreadable;
        if (status_ == Status::Damaged && status != Status::Unreadable) return;  // keep the first cause
        status_ = status;
        problem_ = what + ": " + sqlite3_errstr(code);
    }
    void Damage(const std::string& what) {
        if (status_ != Status::Healthy) return;
        status_ = Status::Damaged;
        problem_ = what;
    }

    void ReadThroughSqlite() {
        int code = sqlite3_open_v2(path_.c_str(), &db_,
                                   readOnly_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr);
        if (code != SQLITE_OK) return Fail(code, "could not open it");
        if (readOnly_ && !CanQuery()) {
            // In a folder we may not write, SQLite cannot make the shared-memory file a write-ahead log
            // needs; the file alone can still be read as it stands.
            sqlite3_close(db_);
            db_ = nullptr;
            const std::string uri = "file:" + UriPath(path_) + "?immutable=1";
            code = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            if (code != SQLITE_OK) return Fail(code, "could not open it");
        }
        sqlite3_busy_timeout(db_, 2000);
        // A truncated file makes SQLite refuse the whole database; with a writable schema it reads what is
        // there and reports the missing pages as it meets them. Cell checks catch more damage early.
        sqlite3_exec(db_, "PRAGMA writable_schema=ON; PRAGMA cell_size_check=ON;", nullptr, nullptr, nullptr);

        sqlite3_stmt* statement = nullptr;
        code = sqlite3_prepare_v2(
            db_,
            "SELECT count(*), count(CASE WHEN type='table' AND name='prefs' THEN 1 END) FROM sqlite_schema",
            -1, &statement, nullptr);
        if (code == SQLITE_OK) code = sqlite3_step(statement);
        const bool isEmpty = code == SQLITE_ROW && sqlite3_column_int(statement, 0) == 0;
        const bool hasTable = code == SQLITE_ROW && sqlite3_column_int(statement, 1) > 0;
        sqlite3_finalize(statement);
        if (code != SQLITE_ROW) return Fail(code, "it is not a readable SQLite database");
        if (isEmpty) return;  // created but never written: as good as a first start
        if (!hasTable) return Damage("it holds no settings table");

        CheckIntegrity();
        if (status_ == Status::Unreadable) return;
        const std::optional<std::string> lastForward =
            Scan("SELECT key, kind, value FROM prefs ORDER BY key", std::nullopt);
        if (status_ == Status::Damaged) {
            // Rows behind a broken page can still be reached from the other end.
            Scan("SELECT key, kind, value FROM prefs ORDER BY key DESC", lastForward);
        }
        if (badRows_ > 0) {
            Damage(std::to_string(badRows_) + (badRows_ == 1 ? " setting has" : " settings have") +
                   " an unknown kind or a value that does not fit it");
        }
    }

    void CheckIntegrity() {
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &statement, nullptr);
        if (code == SQLITE_OK) code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            const std::string text = verdict ? verdict : "";
            if (text != "ok") Damage("its integrity check failed: " + FirstProblem(text));
        } else {
            Fail(code, "its integrity check could not run");
        }
        sqlite3_finalize(statement);
    }

    // Reads rows until the end or the first error; stops early at stopAtKey (already read from the other
    // side). Returns the last key read.
    std::optional<std::string> Scan(const char* sql, const std::optional<std::string>& stopAtKey) {
        std::optional<std::string> lastKey;
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
        if (code != SQLITE_OK) {
            sqlite3_finalize(statement);
            // A table called prefs without our columns is someone else's.
            if ((code & 0xff) == SQLITE_ERROR) {
                Damage("its settings table has an unexpected layout");
            } else {
                Fail(code, "its settings could not be read");
            }
            return lastKey;
        }
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
            PrefsRawRow row{ReadColumn(statement, 0), ReadColumn(statement, 1), ReadColumn(statement, 2)};
            const std::string* key = std::get_if<std::string>(&row.key);
            if (key) {
                if (stopAtKey && *key <= *stopAtKey) break;
                lastKey = *key;
            }
            if (std::optional<PrefsEntry> entry = row.ToEntry()) {
                found_.emplace(entry->key, std::move(entry->value));
            } else {
                ++badRows_;
            }
        }
        if (code != SQLITE_DONE && code != SQLITE_ROW) Fail(code, "reading its settings failed");
        sqlite3_finalize(statement);
        return lastKey;
    }

    bool CanQuery() {
        return sqlite3_exec(db_, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) ==
               SQLITE_OK;
    }

    static std::string UriPath(const std::string& path) {
        std::string out;
        for (char c : path) {
            if (c == '%' || c == '?' || c == '#') {
                static const char* hex = "0123456789ABCDEF";
                out += '%';
                out += hex[(unsigned char)c >> 4];
                out += hex[c & 15];
            } else {
                out += c;
            }
        }
        return out;
    }

    std::string path_;
    bool readOnly_ = false;
    sqlite3* db_ = nullptr;
    Status status_ = Status::Healthy;
    std::string problem_;
    std::map<std::string, PrefsValue> found_;
    size_t badRows_ = 0;
};

}  // namespace

PrefsReadResult PrefsFileReader::Read(const std::string& path, bool readOnly) {
    return Reading(path, readOnly).Run();
}
