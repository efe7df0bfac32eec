#include "engine/prefs/SqlitePrefFile.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefSalvage.h"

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

// Long enough to ride out another instance's write, short enough not to look like a hang.
constexpr int kBusyTimeoutMs = 2000;

const std::string kInMemory = "; progress will not be saved: keeping preferences in memory for this run";

// A damaged store of ours is repaired; a file that is not ours is moved aside; a store we cannot reach now
// (locked, no folder) is left alone, since it may hold the player's progress, and so is one we can read
// but not write (a read-only folder, a full disk), which is read.
enum class Outcome { Ready, Damaged, Invalid, Unavailable };

// Write: the store as the game keeps it, made when the file is new. Read: an existing store, not changed.
// Immutable: read without the shared-memory file, for a folder where it cannot be made.
enum class Mode { Write, Read, Immutable };

struct Attempt {
    sqlite3* db = nullptr;
    Outcome outcome = Outcome::Ready;
    std::string reason;
    bool cannotWrite = false;  // the failure is one that reading alone may avoid
};

std::string Quoted(const fs::path& p) {
    std::string out(1, '"');
    out += p.string();
    out += '"';
    return out;
}

Attempt Fail(sqlite3*& db, Outcome outcome, std::string reason, bool cannotWrite = false) {
    sqlite3_close_v2(db);
    db = nullptr;
    return Attempt{nullptr, outcome, std::move(reason), cannotWrite};
}

bool IsInvalidFileCode(int rc) {
    return rc == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT || rc == SQLITE_IOERR_SHORT_READ;
}

bool IsCannotWriteCode(int rc) {
    switch (rc & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_PERM: return true;
        default: return false;
    }
}

// SQLite's text, with what the system said when it has more to say ("disk I/O error: File too large").
std::string Reason(sqlite3* db, int rc) {
    std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (const int error = db ? sqlite3_system_errno(db) : 0; error != 0 && (rc & 0xff) != SQLITE_BUSY)
        reason += ": " + std::system_category().message(error);
    return reason;
}

Attempt FailWithCode(sqlite3*& db, int rc, const fs::path& file) {
    std::string reason = Reason(db, rc);
    if (IsInvalidFileCode(rc)) return Fail(db, Outcome::Invalid, std::move(reason));
    std::error_code ec;
    if (fs::exists(file, ec) && ::access(file.c_str(), R_OK) != 0)
        return Fail(db, Outcome::Invalid, "it cannot be read");
    return Fail(db, Outcome::Unavailable, std::move(reason), IsCannotWriteCode(rc));
}

// Runs a statement that yields at most one value, given as text ("" when there is none).
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    PrefStatement stmt(db, sql);
    int rc = stmt.prepared();
    out.clear();
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt.get());
        if (rc == SQLITE_ROW) {
            if (const unsigned char* text = sqlite3_column_text(stmt.get(), 0))
                out.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt.get(), 0));
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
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

// Decides whether an open database is a store of ours (making one in an empty file when it may write), and
// whether it is whole: the full integrity check, since the quick one misses a damaged index, and lookups
// through a damaged index miss entries without an error.
Attempt CheckContents(sqlite3*& db, const fs::path& file, Mode mode) {
    std::string appId, tables, tableSql, check;
    int rc;
    if ((rc = QueryText(db, "PRAGMA application_id", appId)) != SQLITE_OK ||
        (rc = QueryText(db, "SELECT count(*) FROM sqlite_schema", tables)) != SQLITE_OK)
        return FailWithCode(db, rc, file);
    if (appId == "0" && tables == "0") {
        if (mode != Mode::Write) return Fail(db, Outcome::Unavailable, "it holds no store yet");
        if ((rc = CreateSchemaIfEmpty(db)) != SQLITE_OK ||
            (rc = QueryText(db, "PRAGMA application_id", appId)) != SQLITE_OK)
            return FailWithCode(db, rc, file);
    }
    rc = QueryText(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'entries'", tableSql);
    if (rc != SQLITE_OK) return FailWithCode(db, rc, file);
    if (appId != std::to_string(kPrefApplicationId)) return Fail(db, Outcome::Invalid, "a different database");
    if (tableSql != kPrefTableSql) return Fail(db, Outcome::Invalid, "an unknown table layout");
    rc = QueryText(db, "PRAGMA integrity_check(1)", check);
    if ((rc & 0xff) == SQLITE_CORRUPT || (rc == SQLITE_OK && check != "ok"))
        return Attempt{db, Outcome::Damaged, rc == SQLITE_OK ? check : Reason(db, rc)};
    if (rc != SQLITE_OK) return FailWithCode(db, rc, file);
    return Attempt{db, Outcome::Ready, {}};
}

// "file:" and the path with everything but plain characters escaped, for SQLite's URI parameters.
std::string FileUri(const fs::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    return uri + "?immutable=1";
}

Attempt TryOpen(const fs::path& file, Mode mode = Mode::Write) {
    std::error_code ec;
    const auto status = fs::status(file, ec);
    // Checked before SQLite sees it: opening a named pipe would block.
    if (fs::exists(status) && !fs::is_regular_file(status))
        return Attempt{nullptr, Outcome::Invalid,
                       fs::is_directory(status) ? "a directory is in its place" : "it is not a regular file"};
    sqlite3* db = nullptr;
    const int flags = mode == Mode::Write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    const std::string name = mode == Mode::Immutable ? FileUri(file) : file.string();
    const int uri = mode == Mode::Immutable ? SQLITE_OPEN_URI : 0;
    int rc = sqlite3_open_v2(name.c_str(), &db, flags | uri | SQLITE_OPEN_EXRESCODE, nullptr);
    if (rc != SQLITE_OK) return FailWithCode(db, rc, file);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    Attempt attempt = CheckContents(db, file, mode);
    if (attempt.outcome != Outcome::Ready || mode != Mode::Write) return attempt;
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

// Makes a store at path holding the entries, whole or not at all; the reason it could not, or nothing.
std::optional<std::string> WriteFreshStore(const fs::path& path, const std::map<std::string, PrefValue>& entries) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(path.string() + suffix, ec);
    Attempt fresh = TryOpen(path);
    if (fresh.outcome != Outcome::Ready) return fresh.reason;
    sqlite3* db = fresh.db;
    int rc = Exec(db, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) {
        PrefStatement insert(db, "INSERT INTO entries (key, kind, value) VALUES (?1, ?2, ?3)");
        rc = insert.prepared();
        for (auto it = entries.begin(); rc == SQLITE_OK && it != entries.end(); ++it) {
            sqlite3_reset(insert.get());
            if ((rc = BindPrefText(insert.get(), 1, it->first)) == SQLITE_OK &&
                (rc = BindPrefValue(insert.get(), 2, it->second)) == SQLITE_OK &&
                (rc = sqlite3_step(insert.get())) == SQLITE_DONE)
                rc = SQLITE_OK;
        }
    }
    if (rc == SQLITE_OK) rc = Exec(db, "COMMIT");
    std::optional<std::string> failure;
    if (rc != SQLITE_OK) failure = Reason(db, rc);
    // Closing the last connection folds the log into the file, so the file alone is the store.
    if (sqlite3_close_v2(db) != SQLITE_OK && !failure) failure = "it could not be closed";
    if (failure)
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(path.string() + suffix, ec);
    return failure;
}

PrefFileOpening InMemory(std::map<std::string, PrefValue> entries = {}) {
    return PrefFileOpening{nullptr, false, std::move(entries)};
}

// Where a repaired store is made before it takes the damaged one's place.
fs::path RepairedName(const fs::path& file) { return file.string() + ".repair"; }

// The damaged store's entries go into a fresh store that takes its place; the damaged file is kept aside.
// When no fresh store can be made, the entries are kept in memory and the damaged file is left as it is.
PrefFileOpening Repair(const fs::path& file, Attempt damaged) {
    const std::string name = DescribePrefStore(file) + " is damaged (" + damaged.reason + ")";
    PrefSalvage salvage = SalvagePrefEntries(damaged.db);
    sqlite3_close_v2(damaged.db);
    const std::string kept = DescribeSalvage(salvage);
    const fs::path repaired = RepairedName(file);
    if (auto failure = WriteFreshStore(repaired, salvage.entries)) {
        Log::Error(name + "; " + kept + ", but could not make a repaired store (" + *failure + ")" + kInMemory);
        return InMemory(std::move(salvage.entries));
    }
    fs::path aside;
    std::string error;
    std::error_code ec;
    // Left in place when the damaged file is already aside: the next open puts it there.
    if (!MoveAside(file, aside, error)) fs::remove(repaired, ec);
    else if (fs::rename(repaired, file, ec); ec) error = ec.message();
    if (!error.empty()) {
        Log::Error(name + "; " + kept + ", but could not put a repaired store in its place (" + error + ")" +
                   kInMemory);
        return InMemory(std::move(salvage.entries));
    }
    Attempt fresh = TryOpen(file);
    if (fresh.outcome != Outcome::Ready) {
        Log::Error(name + "; " + kept + " in a fresh store, but could not open it (" + fresh.reason + ")" + kInMemory);
        return InMemory(std::move(salvage.entries));
    }
    Log::Error(name + "; " + kept + " in a fresh store and moved the damaged file aside as " + Quoted(aside));
    return PrefFileOpening{fresh.db, false, {}};
}

PrefFileOpening ReplaceInvalid(const fs::path& file, const Attempt& first) {
    const std::string invalid = DescribePrefStore(file) + " is not a valid store (" + first.reason + ")";
    fs::path aside;
    std::string error;
    if (!MoveAside(file, aside, error)) {
        Log::Error(invalid + " and could not be moved aside (" + error + ")" + kInMemory);
        return InMemory();
    }
    Attempt fresh = TryOpen(file);
    if (fresh.outcome != Outcome::Ready) {
        Log::Error(invalid + "; moved it aside as " + Quoted(aside) + " but could not make a fresh store (" +
                   fresh.reason + ")" + kInMemory);
        return InMemory();
    }
    Log::Error(invalid + "; moved it aside as " + Quoted(aside) + " and made a fresh store");
    return PrefFileOpening{fresh.db, false, {}};
}

// A store that cannot take writes is read as it stands. Without its shared-memory file and a folder to
// make it in, it is read as immutable, which is only sound when there is no log left to replay.
PrefFileOpening OpenForReading(const fs::path& file, const std::string& whyNotWritten) {
    const std::string name = DescribePrefStore(file) + " cannot be written (" + whyNotWritten + ")";
    Attempt read = TryOpen(file, Mode::Read);
    std::error_code ec;
    const fs::path log = file.string() + "-wal";
    const bool logLeft = fs::exists(log, ec) && fs::file_size(log, ec) > 0;
    if (read.outcome == Outcome::Unavailable && read.cannotWrite && !logLeft) read = TryOpen(file, Mode::Immutable);
    if (read.outcome == Outcome::Ready) {
        Log::Error(name + "; playing on from what it holds, but progress will not be saved this run");
        return PrefFileOpening{read.db, true, {}};
    }
    if (read.outcome == Outcome::Damaged) {
        PrefSalvage salvage = SalvagePrefEntries(read.db);
        sqlite3_close_v2(read.db);
        Log::Error(name + " and is damaged (" + read.reason + "); " + DescribeSalvage(salvage) + kInMemory);
        return InMemory(std::move(salvage.entries));
    }
    Log::Error(name + " and cannot be read either (" + read.reason + ")" + kInMemory);
    return InMemory();
}

}  // namespace

std::string DescribePrefStore(const fs::path& file) { return "Preference store " + Quoted(file); }

PrefFileOpening OpenPrefDatabase(const fs::path& file) {
    std::error_code ec;
    // A repair stopped between moving the damaged file aside and putting its repaired copy in place: the
    // copy is whole by then, since it is made first.
    if (!fs::exists(fs::symlink_status(file, ec)) && fs::is_regular_file(RepairedName(file), ec))
        fs::rename(RepairedName(file), file, ec);
    Attempt first = TryOpen(file);
    switch (first.outcome) {
        case Outcome::Ready: return PrefFileOpening{first.db, false, {}};
        case Outcome::Damaged: return Repair(file, std::move(first));
        case Outcome::Invalid: return ReplaceInvalid(file, first);
        case Outcome::Unavailable: break;
    }
    if (first.cannotWrite && fs::is_regular_file(file, ec)) {
        // SQLite's own text does not say that the folder is the cause.
        const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
        const bool folderReadOnly = ::access(folder.c_str(), W_OK) != 0;
        return OpenForReading(file, (folderReadOnly ? "its folder is read-only: " : "") + first.reason);
    }
    Log::Error(DescribePrefStore(file) + " cannot be opened (" + first.reason + ")" + kInMemory);
    return InMemory();
}

PrefStatement::PrefStatement(sqlite3* db, const char* sql)
    : _prepared(sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr)) {
    if (_prepared != SQLITE_OK) {
        sqlite3_finalize(_stmt);
        _stmt = nullptr;
    }
}

PrefStatement::~PrefStatement() { sqlite3_finalize(_stmt); }

int BindPrefText(sqlite3_stmt* stmt, int index, const std::string& text) {
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

namespace {
struct BindValue {
    sqlite3_stmt* stmt;
    int index;
    int operator()(int v) const { return sqlite3_bind_int(stmt, index, v); }
    // SQLite keeps no NaN (it becomes NULL); a NULL float entry reads back as NaN.
    int operator()(float v) const { return sqlite3_bind_double(stmt, index, static_cast<double>(v)); }
    int operator()(const std::string& v) const { return BindPrefText(stmt, index, v); }
};

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}
}  // namespace

int BindPrefValue(sqlite3_stmt* stmt, int index, const PrefValue& value) {
    static constexpr const char* kKinds[] = {"int", "float", "text"};
    const int rc = sqlite3_bind_text(stmt, index, kKinds[value.index()], -1, SQLITE_STATIC);
    return rc == SQLITE_OK ? std::visit(BindValue{stmt, index + 1}, value) : rc;
}

std::optional<PrefValue> PrefRowValue(sqlite3_stmt* stmt, int kindColumn) {
    const std::string kind = ColumnText(stmt, kindColumn);
    const int valueColumn = kindColumn + 1;
    const int type = sqlite3_column_type(stmt, valueColumn);
    if (kind == "int" && type == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, valueColumn);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return static_cast<int>(v);
    } else if (kind == "float" && type == SQLITE_FLOAT) {
        return static_cast<float>(sqlite3_column_double(stmt, valueColumn));
    } else if (kind == "float" && type == SQLITE_NULL) {
        return std::numeric_limits<float>::quiet_NaN();
    } else if (kind == "text" && type == SQLITE_TEXT) {
        return ColumnText(stmt, valueColumn);
    }
    return std::nullopt;
}

}  // namespace engine
