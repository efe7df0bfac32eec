#include "engine/prefs/SqlitePrefStore.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefFile.h"

namespace engine {
namespace {

constexpr const char* kSelectSql = "SELECT kind, value FROM entries WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO entries (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM entries WHERE key = ?1";

// Leaves a shared statement ready for its next use, whatever happened to this one.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* stmt) : _stmt(stmt) {}
    ~StatementUse() {
        sqlite3_reset(_stmt);
        sqlite3_clear_bindings(_stmt);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* _stmt;
};

sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return stmt;
}

}  // namespace

SqlitePrefStore::SqlitePrefStore(std::filesystem::path file) : _file(std::move(file)) {
    PrefFileOpening opened = OpenPrefDatabase(_file);
    _db = opened.db;
    _readOnly = opened.readOnly;
    for (auto& [key, value] : opened.entries) _unsaved.emplace(key, std::move(value));
    if (!_db) return;
    _select = Prepare(_db, kSelectSql);
    _upsert = Prepare(_db, kUpsertSql);
    _delete = Prepare(_db, kDeleteSql);
    if (_select && _upsert && _delete) return;
    Log::Error(DescribePrefStore(_file) + " cannot be used (" + sqlite3_errmsg(_db) +
               "); progress will not be saved: keeping preferences in memory for this run");
    Close();
}

SqlitePrefStore::~SqlitePrefStore() { Close(); }

void SqlitePrefStore::Close() {
    for (sqlite3_stmt** stmt : {&_select, &_upsert, &_delete}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    sqlite3_close_v2(_db);
    _db = nullptr;
}

void SqlitePrefStore::SetInt(const std::string& key, int value) { Commit({PrefChange{key, value}}); }
void SqlitePrefStore::SetFloat(const std::string& key, float value) { Commit({PrefChange{key, value}}); }
void SqlitePrefStore::SetString(const std::string& key, const std::string& value) {
    Commit({PrefChange{key, value}});
}
void SqlitePrefStore::DeleteKey(const std::string& key) { Commit({PrefChange{key, std::nullopt}}); }
int SqlitePrefStore::GetInt(const std::string& key) const { return PrefValueOr<int>(Find(key), 0); }
float SqlitePrefStore::GetFloat(const std::string& key) const { return PrefValueOr<float>(Find(key), 0.0f); }
std::string SqlitePrefStore::GetString(const std::string& key) const {
    return PrefValueOr<std::string>(Find(key), std::string());
}
bool SqlitePrefStore::HasKey(const std::string& key) const { return Find(key).has_value(); }

// A change the file does not take stays in memory (an empty value marks a delete), so the rest of the run
// still reads what it set.
void SqlitePrefStore::Commit(const std::vector<PrefChange>& changes) {
    if (changes.empty()) return;
    if (IsPersistent()) {
        const auto failure = WriteToFile(changes);
        if (!failure) {
            for (const PrefChange& change : changes) _unsaved.erase(change.key);
            RetryUnsaved();
            return;
        }
        LogFailure(changes, *failure);
    }
    for (const PrefChange& change : changes) _unsaved[change.key] = change.value;
}

// The file took a change again (room was made on the disk, a lock was released): changes that failed
// before go in now, together, so those that failed as one commit are saved as one.
void SqlitePrefStore::RetryUnsaved() {
    if (_unsaved.empty()) return;
    const std::vector<PrefChange> changes = PrefChanges(_unsaved);
    if (WriteToFile(changes)) return;
    _unsaved.clear();
    Log::Info(DescribePrefStore(_file) + ": saved " + std::to_string(changes.size()) +
              " earlier change(s) that could not be saved before");
}

std::optional<SqlitePrefStore::Value> SqlitePrefStore::Find(const std::string& key) const {
    if (auto it = _unsaved.find(key); it != _unsaved.end()) return it->second;
    return _db ? FindInFile(key) : std::nullopt;
}

std::optional<SqlitePrefStore::Value> SqlitePrefStore::FindInFile(const std::string& key) const {
    StatementUse use(_select);
    if (BindPrefText(_select, 1, key) != SQLITE_OK) {
        LogReadFailure(key);
        return std::nullopt;
    }
    const int rc = sqlite3_step(_select);
    if (rc == SQLITE_ROW) return PrefRowValue(_select, 0);
    if (rc != SQLITE_DONE) LogReadFailure(key);
    return std::nullopt;
}

std::optional<std::string> SqlitePrefStore::WriteToFile(const std::vector<PrefChange>& changes) {
    if (auto failure = FileGone()) return failure;
    if (sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return sqlite3_errmsg(_db);
    for (const PrefChange& change : changes) {
        if (auto failure = WriteChange(change)) {
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
            return failure;
        }
    }
    if (sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return std::nullopt;
    std::string failure = sqlite3_errmsg(_db);
    sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return failure;
}

std::optional<std::string> SqlitePrefStore::WriteChange(const PrefChange& change) {
    if (!change.value) {
        StatementUse use(_delete);
        if (BindPrefText(_delete, 1, change.key) == SQLITE_OK && sqlite3_step(_delete) == SQLITE_DONE)
            return std::nullopt;
        return sqlite3_errmsg(_db);
    }
    StatementUse use(_upsert);
    if (BindPrefText(_upsert, 1, change.key) == SQLITE_OK && BindPrefValue(_upsert, 2, *change.value) == SQLITE_OK &&
        sqlite3_step(_upsert) == SQLITE_DONE)
        return std::nullopt;
    return sqlite3_errmsg(_db);
}

// SQLite goes on writing into a file that was deleted or renamed while open, and those writes would vanish.
std::optional<std::string> SqlitePrefStore::FileGone() const {
    int moved = 0;
    if (sqlite3_file_control(_db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved)
        return std::string("the file was deleted or moved while the game ran");
    return std::nullopt;
}

void SqlitePrefStore::LogFailure(const std::vector<PrefChange>& changes, const std::string& reason) const {
    bool allDeletes = true;
    std::string keys;
    for (const PrefChange& change : changes) {
        allDeletes = allDeletes && !change.value;
        keys += (keys.empty() ? "\"" : ", \"") + change.key + "\"";
    }
    const bool one = changes.size() == 1;
    Log::Error(DescribePrefStore(_file) + ": could not " + (allDeletes ? "delete " : "save ") + keys + " (" + reason +
               ")" + (one ? "; the change is kept in memory for this run" : "; the changes are kept in memory for this run"));
}

void SqlitePrefStore::LogReadFailure(const std::string& key) const {
    Log::Error(DescribePrefStore(_file) + ": could not read \"" + key + "\" (" + sqlite3_errmsg(_db) + ")");
}

}  // namespace engine
