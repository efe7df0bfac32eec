#pragma once
// The preference store in an SQLite file: every set, delete and commit is written through at once, in its
// own transaction, so a process killed right after a set has lost nothing and a commit is never half done.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefStore final : public PrefStore {
public:
    // Opens the file, or makes it. A damaged store is repaired with every entry that can still be read; a
    // file that is not a valid store is moved aside and a fresh one made; a store that cannot be written is
    // read, and changes are kept in memory for this run, as they are when there is no store at all (one
    // error line whenever the file was not usable as it stood).
    explicit SqlitePrefStore(std::filesystem::path file);
    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    int GetInt(const std::string& key) const override;
    float GetFloat(const std::string& key) const override;
    std::string GetString(const std::string& key) const override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void Commit(const std::vector<PrefChange>& changes) override;

    const std::filesystem::path& File() const { return _file; }
    // False when changes live in memory only: the file could not be used, or can only be read.
    bool IsPersistent() const { return _db != nullptr && !_readOnly; }

private:
    using Value = MemoryPrefStore::Value;

    void Close();
    std::optional<Value> Find(const std::string& key) const;
    std::optional<Value> FindInFile(const std::string& key) const;
    // Each gives the reason the file did not take the changes (and took none of them), or nothing.
    std::optional<std::string> WriteToFile(const std::vector<PrefChange>& changes);
    std::optional<std::string> WriteChange(const PrefChange& change);
    std::optional<std::string> FileGone() const;
    void RetryUnsaved();
    void LogFailure(const std::vector<PrefChange>& changes, const std::string& reason) const;
    void LogReadFailure(const std::string& key) const;

    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    bool _readOnly = false;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    // Entries that live only in memory: all of them without a file (those read from a damaged one included),
    // every change to a file that can only be read, else those whose write failed (an empty value marks a
    // delete), so the rest of the run still reads what it set.
    PendingPrefChanges _unsaved;
};

}  // namespace engine
