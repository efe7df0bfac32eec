#pragma once
// Opening the preference store's SQLite file: checking that it is ours, moving an invalid file aside and
// making a fresh one.
#include <filesystem>
#include <string>

struct sqlite3;

namespace engine {

// How error lines name the store: Preference store "<file>".
std::string DescribePrefStore(const std::filesystem::path& file);

// Opens the store at file, ready for use. A file that is not a valid store is moved aside as
// "<file>.corrupt" and replaced by a fresh store. Logs one error line whenever the file was not usable as
// it stood; returns nullptr (the caller keeps entries in memory) when no store could be made.
sqlite3* OpenPrefDatabase(const std::filesystem::path& file);

}  // namespace engine
