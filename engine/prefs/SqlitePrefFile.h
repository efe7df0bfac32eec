#pragma once
// Opening the preference store's SQLite file: checking that it is ours, moving an invalid file aside and
// making a fresh one.
#include <filesystem>
#include <string>

struct sqlite3;

namespace engine {

// The one table of the store. Every entry keeps its kind, and the checks keep a hand-edited file from
// holding a value that does not fit its kind.
inline constexpr const char* kPrefTableSql =
    "CREATE TABLE entries ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'text')), "
    "value ANY, "
    "CHECK ((kind = 'int' AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647) "
    "OR (kind = 'float' AND typeof(value) IN ('real', 'null')) "
    "OR (kind = 'text' AND typeof(value) = 'text'))"
    ") STRICT";

// Marks a database as a preference store of this game ("EGGP").
inline constexpr int kPrefApplicationId = 0x45474750;

// Opens the store at file, ready for use. A file that is not a valid store is moved aside as
// "<file>.corrupt" and replaced by a fresh store. Logs one error line whenever the file was not usable as
// it stood; returns nullptr (the caller keeps entries in memory) when no store could be made.
// How error lines name the store: Preference store "<file>".
std::string DescribePrefStore(const std::filesystem::path& file);

sqlite3* OpenPrefDatabase(const std::filesystem::path& file);

}  // namespace engine
