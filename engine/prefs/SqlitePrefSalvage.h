#pragma once
// Getting the entries out of a damaged preference store, and making a fresh store of them.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/prefs/PrefStore.h"

struct sqlite3;

namespace engine {

struct PrefSalvage {
    std::map<std::string, PrefValue> entries;
    // Rows that were seen but could not be read, or whose value does not fit its kind.
    int lost = 0;
};

// Every entry that can still be read: a walk of the table, and then a lookup of each row the key index
// still lists, so that damage in one part of the file does not cost the entries in another.
PrefSalvage SalvagePrefEntries(sqlite3* db);

// One line's account of a salvage: "kept 3 entries (a, b, c); 1 could not be read".
std::string DescribeSalvage(const PrefSalvage& salvage);

}  // namespace engine
