#pragma once
// The key-value preference store: int, float and text entries. A missing entry reads 0, 0.0 or "".
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

// One change of a commit: the value to set, or none to delete the key.
struct PrefChange {
    std::string key;
    std::optional<PrefValue> value;
};

// Changes waiting to be stored, by key; an empty value marks a delete.
using PendingPrefChanges = std::map<std::string, std::optional<PrefValue>>;

// The pending changes as one commit, in key order.
inline std::vector<PrefChange> PrefChanges(const PendingPrefChanges& pending) {
    std::vector<PrefChange> changes;
    changes.reserve(pending.size());
    for (const auto& [key, value] : pending) changes.push_back(PrefChange{key, value});
    return changes;
}

class PrefStore {
public:
    virtual ~PrefStore() = default;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual int GetInt(const std::string& key) const = 0;
    virtual float GetFloat(const std::string& key) const = 0;
    virtual std::string GetString(const std::string& key) const = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // Makes every change or none of them, so entries that move together are never stored apart.
    virtual void Commit(const std::vector<PrefChange>& changes) = 0;
};

// Entries held in memory only; tests read its raw entries and their kinds.
class MemoryPrefStore final : public PrefStore {
public:
    using Value = PrefValue;

    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    int GetInt(const std::string& key) const override;
    float GetFloat(const std::string& key) const override;
    std::string GetString(const std::string& key) const override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void Commit(const std::vector<PrefChange>& changes) override;

    const std::map<std::string, Value>& Entries() const { return _entries; }

private:
    std::map<std::string, Value> _entries;
};

// Typed reads of an entry that may be missing or of another kind, which both give the fallback.
template <class T>
T PrefValueOr(const std::optional<PrefValue>& entry, T fallback) {
    if (entry)
        if (const T* v = std::get_if<T>(&*entry)) return *v;
    return fallback;
}

}  // namespace engine
