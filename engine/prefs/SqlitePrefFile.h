#pragma once
// Opening the preference store's SQLite file: checking that it is ours and whole, repairing a damaged
// one, moving a file that is not a store aside, and falling back to reading a file that cannot be written.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/prefs/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// How error lines name the store: Preference store "<file>".
std::string DescribePrefStore(const std::filesystem::path& file);

// What opening the store gave. Logs one error line whenever the file was not usable as it stood.
struct PrefFileOpening {
    // Null when there is no file to use: every entry lives in memory.
    sqlite3* db = nullptr;
    // The file is read but cannot take changes; they live in memory for the run.
    bool readOnly = false;
    // Entries read from a damaged file that could not be replaced by a repaired one, to keep in memory.
    std::map<std::string, PrefValue> entries;
};

// Opens the store at file. A damaged store has every entry that can still be read copied into a fresh
// store, and the damaged file is moved aside as "<file>.corrupt"; a file that is not a store is moved
// aside and a fresh store made; a store that cannot be written is opened to be read.
PrefFileOpening OpenPrefDatabase(const std::filesystem::path& file);

// A prepared statement finalized when it goes; null when it could not be prepared.
class PrefStatement {
public:
    PrefStatement(sqlite3* db, const char* sql);
    ~PrefStatement();
    PrefStatement(const PrefStatement&) = delete;
    PrefStatement& operator=(const PrefStatement&) = delete;
    sqlite3_stmt* get() const { return _stmt; }
    // What preparing it gave.
    int prepared() const { return _prepared; }

private:
    sqlite3_stmt* _stmt = nullptr;
    int _prepared;
};

// The one table's columns as a store keeps them: the entry in the current row with its kind in column
// kindColumn and its value in the next, or nothing when the value does not fit its kind.
std::optional<PrefValue> PrefRowValue(sqlite3_stmt* stmt, int kindColumn);
// Binds the kind's name to index and the value to index + 1.
int BindPrefValue(sqlite3_stmt* stmt, int index, const PrefValue& value);
int BindPrefText(sqlite3_stmt* stmt, int index, const std::string& text);

}  // namespace engine
