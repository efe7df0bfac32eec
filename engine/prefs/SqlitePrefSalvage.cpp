#include "engine/prefs/SqlitePrefSalvage.h"

#include <sqlite3.h>

#include <set>
#include <vector>

#include "engine/prefs/SqlitePrefFile.h"

namespace engine {
namespace {

// Keeps a row whose key and value read as a store entry; counts one that does not.
void Take(sqlite3_stmt* stmt, PrefSalvage& salvage) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    std::optional<PrefValue> value = PrefRowValue(stmt, 2);
    if (!key || !value) {
        ++salvage.lost;
        return;
    }
    salvage.entries.emplace(std::string(key, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 1))),
                            std::move(*value));
}

// The table in row order, up to the first row that cannot be read.
std::set<sqlite3_int64> WalkTable(sqlite3* db, PrefSalvage& salvage) {
    std::set<sqlite3_int64> seen;
    PrefStatement walk(db, "SELECT rowid, key, kind, value FROM entries NOT INDEXED ORDER BY rowid");
    if (!walk.get()) return seen;
    while (sqlite3_step(walk.get()) == SQLITE_ROW) {
        seen.insert(sqlite3_column_int64(walk.get(), 0));
        Take(walk.get(), salvage);
    }
    return seen;
}

// The rows the key index lists, up to the first index entry that cannot be read.
std::vector<sqlite3_int64> IndexedRows(sqlite3* db) {
    std::vector<sqlite3_int64> rows;
    PrefStatement index(db, "SELECT rowid FROM entries INDEXED BY sqlite_autoindex_entries_1 ORDER BY key");
    if (!index.get()) return rows;
    while (sqlite3_step(index.get()) == SQLITE_ROW) rows.push_back(sqlite3_column_int64(index.get(), 0));
    return rows;
}

}  // namespace

PrefSalvage SalvagePrefEntries(sqlite3* db) {
    PrefSalvage salvage;
    const std::set<sqlite3_int64> walked = WalkTable(db, salvage);
    PrefStatement lookup(db, "SELECT rowid, key, kind, value FROM entries WHERE rowid = ?1");
    if (!lookup.get()) return salvage;
    for (sqlite3_int64 row : IndexedRows(db)) {
        if (walked.count(row)) continue;
        sqlite3_reset(lookup.get());
        sqlite3_bind_int64(lookup.get(), 1, row);
        if (sqlite3_step(lookup.get()) == SQLITE_ROW) Take(lookup.get(), salvage);
        else ++salvage.lost;
    }
    return salvage;
}

std::string DescribeSalvage(const PrefSalvage& salvage) {
    constexpr std::size_t kNamed = 8;
    std::string names;
    std::size_t named = 0;
    for (const auto& [key, value] : salvage.entries) {
        if (named++ == kNamed) break;
        names += (names.empty() ? "" : ", ") + key;
    }
    const std::size_t count = salvage.entries.size();
    std::string text = "kept " + std::to_string(count) + (count == 1 ? " entry" : " entries");
    if (count > 0) text += " (" + names + (count > kNamed ? ", and " + std::to_string(count - kNamed) + " more)" : ")");
    if (salvage.lost > 0) text += "; " + std::to_string(salvage.lost) + " could not be read";
    return text;
}

}  // namespace engine
