#pragma once
// The current runtime's preference store, as game code reaches it. A runtime starts with an in-memory
// store; the game's host installs the SQLite file store.
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/prefs/PrefStore.h"

namespace engine {

class PrefsHolder final : public Subsystem {
public:
    explicit PrefsHolder(Runtime&);
    PrefStore& Store() { return *_store; }
    void SetStore(std::unique_ptr<PrefStore> store) { _store = std::move(store); }

private:
    std::unique_ptr<PrefStore> _store;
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

}  // namespace engine
