#include "engine/prefs/PrefStore.h"

namespace engine {
namespace {
std::optional<PrefValue> Find(const std::map<std::string, PrefValue>& entries, const std::string& key) {
    auto it = entries.find(key);
    if (it == entries.end()) return std::nullopt;
    return it->second;
}
}  // namespace

void MemoryPrefStore::SetInt(const std::string& key, int value) { _entries[key] = value; }
void MemoryPrefStore::SetFloat(const std::string& key, float value) { _entries[key] = value; }
void MemoryPrefStore::SetString(const std::string& key, const std::string& value) { _entries[key] = value; }
int MemoryPrefStore::GetInt(const std::string& key) const { return PrefValueOr<int>(Find(_entries, key), 0); }
float MemoryPrefStore::GetFloat(const std::string& key) const {
    return PrefValueOr<float>(Find(_entries, key), 0.0f);
}
std::string MemoryPrefStore::GetString(const std::string& key) const {
    return PrefValueOr<std::string>(Find(_entries, key), std::string());
}
bool MemoryPrefStore::HasKey(const std::string& key) const { return _entries.count(key) > 0; }
void MemoryPrefStore::DeleteKey(const std::string& key) { _entries.erase(key); }

void MemoryPrefStore::Commit(const std::vector<PrefChange>& changes) {
    for (const PrefChange& change : changes) {
        if (change.value) _entries[change.key] = *change.value;
        else _entries.erase(change.key);
    }
}

}  // namespace engine
