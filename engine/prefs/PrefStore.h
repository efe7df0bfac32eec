#pragma once
// The key-value preference store: int, float and text entries. A missing entry reads 0, 0.0 or "".
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace engine {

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
};

// Entries held in memory only; tests read its raw entries and their kinds.
class MemoryPrefStore final : public PrefStore {
public:
    using Value = std::variant<int, float, std::string>;

    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    int GetInt(const std::string& key) const override;
    float GetFloat(const std::string& key) const override;
    std::string GetString(const std::string& key) const override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;

    const std::map<std::string, Value>& Entries() const { return _entries; }

private:
    std::map<std::string, Value> _entries;
};

}  // namespace engine
