#include "engine/prefs/PrefStore.h"

namespace engine {
namespace {
template <class T>
T Read(const std::map<std::string, MemoryPrefStore::Value>& entries, const std::string& key, T fallback) {
    auto it = entries.find(key);
    if (it == entries.end()) return fallback;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
}
}  // namespace

void MemoryPrefStore::SetInt(const std::string& key, int value) { _entries[key] = value; }
void MemoryPrefStore::SetFloat(const std::string& key, float value) { _entries[key] = value; }
void MemoryPrefStore::SetString(const std::string& key, const std::string& value) { _entries[key] = value; }
int MemoryPrefStore::GetInt(const std::string& key) const { return Read<int>(_entries, key, 0); }
float MemoryPrefStore::GetFloat(const std::string& key) const { return Read<float>(_entries, key, 0.0f); }
std::string MemoryPrefStore::GetString(const std::string& key) const {
    return Read<std::string>(_entries, key, std::string());
}
bool MemoryPrefStore::HasKey(const std::string& key) const { return _entries.count(key) > 0; }
void MemoryPrefStore::DeleteKey(const std::string& key) { _entries.erase(key); }

}  // namespace engine
