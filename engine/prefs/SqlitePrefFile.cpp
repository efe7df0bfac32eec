#include "engine/prefs/SqlitePrefFile.h"

#include <sqlite3.h>
#include <unistd.h>

#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// The one table of the store. Every entry keeps its kind, and the checks keep a hand-edited file from
// holding a value that does not fit its kind.
constexpr const char* kPrefTableSql =
    "CREATE TABLE entries ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'text')), "
    "value ANY, "
    "CHECK ((kind = 'int' AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647) "
    "OR (kind = 'float' AND typeof(value) IN ('real', 'null')) "
    "OR (kind = 'text' AND typeof(value) = 'text'))"
    ") STRICT";

// Marks a database as a preference store of this game ("EGGP").
constexpr int kPrefApplicationId = 0x45474750;

// A file that is not ours is moved aside; a store we cannot reach now (locked, no room, no folder) is left
// alone, since it may hold the player's progress.
enum class Outcome { Ready, Invalid, Unavailable };

struct Attempt {
    sqlite3* db = nullptr;
    Outcome outcome = Outcome::Ready;
    std::string reason;
};

// Long enough to ride out another instance's write, short enough not to look like a hang.
constexpr int kBusyTimeoutMs = 2000;

std::string Quoted(const fs::path& p) {
    std::string out(1, '"');
    out += p.string();
    out += '"';
    return out;
}

Attempt Fail(sqlite3*& db, Outcome outcome, std::string reason) {
    sqlite3_close_v2(db);
    db = nullptr;
    return Attempt{nullptr, outcome, std::move(reason)};
}

bool IsInvalidFileCode(int rc) {
    return rc == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT || rc == SQLITE_IOERR_SHORT_READ;
}

Attempt FailWithCode(sqlite3*& db, int rc, const fs::path& file) {
    std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (IsInvalidFileCode(rc)) return Fail(db, Outcome::Invalid, std::move(reason));
    std::error_code ec;
    if (fs::exists(file, ec) && ::access(file.c_str(), R_OK) != 0)
        return Fail(db, Outcome::Invalid, "it cannot be read");
    return Fail(db, Outcome::Unavailable, std::move(reason));
}

// Runs a statement that yields at most one value, given as text ("" when there is none).
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    out.clear();
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            if (const unsigned char* text = sqlite3_column_text(stmt, 0))
                out.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, 0));
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return rc;
}

int Exec(sqlite3* db, const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }

// Makes the table in an empty database. Checked again under the write lock, since another instance of the
// game may be making it at the same moment.
int CreateSchemaIfEmpty(sqlite3* db) {
    std::string tables;
    int rc = Exec(db, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) rc = QueryText(db, "SELECT count(*) FROM sqlite_schema", tables);
    if (rc == SQLITE_OK && tables == "0")
        rc = Exec(db, std::string(kPrefTableSql) + "; PRAGMA application_id = " + std::to_string(kPrefApplicationId) +
                          "; PRAGMA user_version = 1;");
    if (rc == SQLITE_OK) rc = Exec(db, "COMMIT");
    if (rc != SQLITE_OK) Exec(db, "ROLLBACK");
    return rc;
}

// Decides whether an open database is a store of ours (making one in an empty file) or something else.
Attempt CheckContents(sqlite3*& db, const fs::path& file) {
    std::string check, appId, tables, tableSql;
    int rc = QueryText(db, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return FailWithCode(db, rc, file);
    if (check != "ok") return Fail(db, Outcome::Invalid, "damaged database: " + check);
    if ((rc = QueryText(db, "PRAGMA application_id", appId)) != SQLITE_OK ||
        (rc = QueryText(db, "SELECT count(*) FROM sqlite_schema", tables)) != SQLITE_OK)
        return FailWithCode(db, rc, file);
    if (appId == "0" && tables == "0") {
        if ((rc = CreateSchemaIfEmpty(db)) != SQLITE_OK ||
            (rc = QueryText(db, "PRAGMA application_id", appId)) != SQLITE_OK)
            return FailWithCode(db, rc, file);
    }
    rc = QueryText(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'entries'", tableSql);
    if (rc != SQLITE_OK) return FailWithCode(db, rc, file);
    if (appId != std::to_string(kPrefApplicationId)) return Fail(db, Outcome::Invalid, "a different database");
    if (tableSql != kPrefTableSql) return Fail(db, Outcome::Invalid, "an unknown table layout");
    return Attempt{db, Outcome::Ready, {}};
}

Attempt TryOpen(const fs::path& file) {
    std::error_code ec;
    const auto status = fs::status(file, ec);
    // Checked before SQLite sees it: opening a named pipe would block.
    if (fs::exists(status) && !fs::is_regular_file(status))
        return Attempt{nullptr, Outcome::Invalid,
                       fs::is_directory(status) ? "a directory is in its place" : "it is not a regular file"};
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE,
                             nullptr);
    if (rc != SQLITE_OK) return FailWithCode(db, rc, file);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    Attempt attempt = CheckContents(db, file);
    if (attempt.outcome != Outcome::Ready) return attempt;
    // WAL with synchronous NORMAL: each commit is in the log file before the call returns, so a killed
    // process loses nothing, without waiting for the disk on every set; only a power cut can cost the last
    // few commits, and never the file.
    sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;", nullptr, nullptr, nullptr);
    return attempt;
}

// A free name beside the file: "<file>.corrupt", then "<file>.corrupt.1" and on, so an earlier one is kept.
fs::path AsideName(const fs::path& file) {
    std::error_code ec;
    fs::path aside = file.string() + ".corrupt";
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)) && n < 1000; ++n)
        aside = file.string() + ".corrupt." + std::to_string(n);
    return aside;
}

// Moves the file and its journals aside; a leftover log must not be replayed into the fresh store.
bool MoveAside(const fs::path& file, fs::path& aside, std::string& error) {
    aside = AsideName(file);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-journal"}) {
        const fs::path journal = file.string() + suffix;
        if (fs::exists(fs::symlink_status(journal, ec))) fs::rename(journal, aside.string() + suffix, ec);
    }
    fs::remove(file.string() + "-shm", ec);
    return true;
}

}  // namespace

std::string DescribePrefStore(const fs::path& file) { return "Preference store " + Quoted(file); }

sqlite3* OpenPrefDatabase(const fs::path& file) {
    const std::string name = DescribePrefStore(file);
    const std::string inMemory = "; keeping preferences in memory for this run";
    Attempt first = TryOpen(file);
    if (first.outcome == Outcome::Ready) return first.db;
    if (first.outcome == Outcome::Unavailable) {
        Log::Error(name + " cannot be opened (" + first.reason + ")" + inMemory);
        return nullptr;
    }
    const std::string invalid = name + " is not a valid store (" + first.reason + ")";
    fs::path aside;
    std::string error;
    if (!MoveAside(file, aside, error)) {
        Log::Error(invalid + " and could not be moved aside (" + error + ")" + inMemory);
        return nullptr;
    }
    Attempt fresh = TryOpen(file);
    if (fresh.outcome != Outcome::Ready) {
        Log::Error(invalid + "; moved it aside as " + Quoted(aside) + " but could not make a fresh store (" +
                   fresh.reason + ")" + inMemory);
        return nullptr;
    }
    Log::Error(invalid + "; moved it aside as " + Quoted(aside) + " and made a fresh store");
    return fresh.db;
}

}  // namespace engine
