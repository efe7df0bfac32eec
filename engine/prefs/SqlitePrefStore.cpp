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

int BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

struct BindValue {
    sqlite3_stmt* stmt;
    int index;
    int operator()(int v) const { return sqlite3_bind_int(stmt, index, v); }
    // SQLite keeps no NaN (it becomes NULL); a NULL float entry reads back as NaN.
    int operator()(float v) const { return sqlite3_bind_double(stmt, index, static_cast<double>(v)); }
    int operator()(const std::string& v) const { return BindText(stmt, index, v); }
};

const char* KindName(const MemoryPrefStore::Value& value) {
    static constexpr const char* kNames[] = {"int", "float", "text"};
    return kNames[value.index()];
}

// The entry in the current row; nothing when the value does not fit its kind.
std::optional<MemoryPrefStore::Value> ColumnValue(sqlite3_stmt* stmt) {
    const std::string kind = ColumnText(stmt, 0);
    const int type = sqlite3_column_type(stmt, 1);
    if (kind == "int" && type == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return static_cast<int>(v);
    } else if (kind == "float" && type == SQLITE_FLOAT) {
        return static_cast<float>(sqlite3_column_double(stmt, 1));
    } else if (kind == "float" && type == SQLITE_NULL) {
        return std::numeric_limits<float>::quiet_NaN();
    } else if (kind == "text" && type == SQLITE_TEXT) {
        return ColumnText(stmt, 1);
    }
    return std::nullopt;
}

template <class T>
T Get(const std::optional<MemoryPrefStore::Value>& entry, T fallback) {
    if (entry)
        if (const T* v = std::get_if<T>(&*entry)) return *v;
    return fallback;
}

sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return stmt;
}

}  // namespace

SqlitePrefStore::SqlitePrefStore(std::filesystem::path file) : _file(std::move(file)), _db(OpenPrefDatabase(_file)) {
    if (!_db) return;
    _select = Prepare(_db, kSelectSql);
    _upsert = Prepare(_db, kUpsertSql);
    _delete = Prepare(_db, kDeleteSql);
    if (_select && _upsert && _delete) return;
    Log::Error(DescribePrefStore(_file) + " cannot be used (" + sqlite3_errmsg(_db) +
               "); keeping preferences in memory for this run");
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

void SqlitePrefStore::SetInt(const std::string& key, int value) { Set(key, value); }
void SqlitePrefStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void SqlitePrefStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }
int SqlitePrefStore::GetInt(const std::string& key) const { return Get<int>(Find(key), 0); }
float SqlitePrefStore::GetFloat(const std::string& key) const { return Get<float>(Find(key), 0.0f); }
std::string SqlitePrefStore::GetString(const std::string& key) const {
    return Get<std::string>(Find(key), std::string());
}
bool SqlitePrefStore::HasKey(const std::string& key) const { return Find(key).has_value(); }

void SqlitePrefStore::Set(const std::string& key, const Value& value) {
    if (_db) {
        const auto failure = WriteToFile(key, value);
        if (!failure) {
            _unsaved.erase(key);
            RetryUnsaved();
            return;
        }
        LogFailure("save", key, *failure);
    }
    _unsaved[key] = value;
}

void SqlitePrefStore::DeleteKey(const std::string& key) {
    if (_db) {
        if (const auto failure = DeleteFromFile(key)) {
            LogFailure("delete", key, *failure);
            _unsaved[key] = std::nullopt;
            return;
        }
    }
    _unsaved.erase(key);
    if (_db) RetryUnsaved();
}

// The file took a change again (room was made on the disk, a lock was released): changes that failed
// before go in now, so they outlive the run after all.
void SqlitePrefStore::RetryUnsaved() {
    std::size_t saved = 0;
    for (auto it = _unsaved.begin(); it != _unsaved.end();) {
        const bool ok = it->second ? !WriteToFile(it->first, *it->second) : !DeleteFromFile(it->first);
        it = ok ? (++saved, _unsaved.erase(it)) : std::next(it);
    }
    if (saved > 0)
        Log::Info(DescribePrefStore(_file) + ": saved " + std::to_string(saved) +
                  " earlier change(s) that could not be saved before");
}

std::optional<SqlitePrefStore::Value> SqlitePrefStore::Find(const std::string& key) const {
    if (auto it = _unsaved.find(key); it != _unsaved.end()) return it->second;
    return _db ? FindInFile(key) : std::nullopt;
}

std::optional<SqlitePrefStore::Value> SqlitePrefStore::FindInFile(const std::string& key) const {
    StatementUse use(_select);
    if (BindText(_select, 1, key) != SQLITE_OK) {
        LogFailure("read", key, sqlite3_errmsg(_db));
        return std::nullopt;
    }
    const int rc = sqlite3_step(_select);
    if (rc == SQLITE_ROW) return ColumnValue(_select);
    if (rc != SQLITE_DONE) LogFailure("read", key, sqlite3_errmsg(_db));
    return std::nullopt;
}

std::optional<std::string> SqlitePrefStore::WriteToFile(const std::string& key, const Value& value) {
    if (auto failure = FileGone()) return failure;
    StatementUse use(_upsert);
    if (BindText(_upsert, 1, key) == SQLITE_OK &&
        sqlite3_bind_text(_upsert, 2, KindName(value), -1, SQLITE_STATIC) == SQLITE_OK &&
        std::visit(BindValue{_upsert, 3}, value) == SQLITE_OK && sqlite3_step(_upsert) == SQLITE_DONE)
        return std::nullopt;
    return sqlite3_errmsg(_db);
}

std::optional<std::string> SqlitePrefStore::DeleteFromFile(const std::string& key) {
    if (auto failure = FileGone()) return failure;
    StatementUse use(_delete);
    if (BindText(_delete, 1, key) == SQLITE_OK && sqlite3_step(_delete) == SQLITE_DONE) return std::nullopt;
    return sqlite3_errmsg(_db);
}

// SQLite goes on writing into a file that was deleted or renamed while open, and those writes would vanish.
std::optional<std::string> SqlitePrefStore::FileGone() const {
    int moved = 0;
    if (sqlite3_file_control(_db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved)
        return std::string("the file was deleted or moved while the game ran");
    return std::nullopt;
}

void SqlitePrefStore::LogFailure(const char* action, const std::string& key, const std::string& reason) const {
    const bool kept = std::string_view(action) != "read";
    Log::Error(DescribePrefStore(_file) + ": could not " + action + " \"" + key + "\" (" + reason + ")" +
               (kept ? "; the change is kept in memory for this run" : ""));
}

}  // namespace engine
