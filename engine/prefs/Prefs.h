#pragma once
// The current runtime's preference store, as game code reaches it. A runtime starts with an in-memory
// store; the game's host installs the SQLite file store.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/prefs/PrefStore.h"

namespace engine {

class PrefBatchStore;

class PrefsHolder final : public Subsystem {
public:
    explicit PrefsHolder(Runtime&);
    ~PrefsHolder() override;
    // The open batch while there is one, so that reads see what it holds.
    PrefStore& Store();
    // Throws std::logic_error while a batch is open.
    void SetStore(std::unique_ptr<PrefStore> store);

    // Throws std::logic_error when one is open already.
    void OpenBatch();
    void CommitBatch();
    void DropBatch();

private:
    std::unique_ptr<PrefStore> _store;
    std::unique_ptr<PrefBatchStore> _batch;
};

class Prefs {
public:
    static PrefStore& Store();
    // Replaces the current runtime's store.
    static void Install(std::unique_ptr<PrefStore> store);

    static void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
    static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
    static void SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
    static int GetInt(const std::string& key) { return Store().GetInt(key); }
    static float GetFloat(const std::string& key) { return Store().GetFloat(key); }
    static std::string GetString(const std::string& key) { return Store().GetString(key); }
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
};

// Gathers the sets and deletes made through Prefs while it is open and hands them to the store as one
// commit, so entries that belong together are stored together or not at all. Reads inside see the
// gathered changes. Left without Commit (a fault on the way), it stores nothing.
class PrefBatch {
public:
    PrefBatch();
    ~PrefBatch();
    PrefBatch(const PrefBatch&) = delete;
    PrefBatch& operator=(const PrefBatch&) = delete;

    void Commit();

private:
    PrefsHolder* _holder;
    bool _open = true;
};

}  // namespace engine
