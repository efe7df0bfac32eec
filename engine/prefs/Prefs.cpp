#include "engine/prefs/Prefs.h"

#include <stdexcept>

namespace engine {

// The changes of an open batch, over the store they will go to.
class PrefBatchStore final : public PrefStore {
public:
    explicit PrefBatchStore(PrefStore& base) : _base(base) {}

    void SetInt(const std::string& key, int value) override { _changes[key] = value; }
    void SetFloat(const std::string& key, float value) override { _changes[key] = value; }
    void SetString(const std::string& key, const std::string& value) override { _changes[key] = value; }
    int GetInt(const std::string& key) const override {
        const auto* gathered = Gathered(key);
        return gathered ? PrefValueOr<int>(*gathered, 0) : _base.GetInt(key);
    }
    float GetFloat(const std::string& key) const override {
        const auto* gathered = Gathered(key);
        return gathered ? PrefValueOr<float>(*gathered, 0.0f) : _base.GetFloat(key);
    }
    std::string GetString(const std::string& key) const override {
        const auto* gathered = Gathered(key);
        return gathered ? PrefValueOr<std::string>(*gathered, std::string()) : _base.GetString(key);
    }
    bool HasKey(const std::string& key) const override {
        const auto* gathered = Gathered(key);
        return gathered ? gathered->has_value() : _base.HasKey(key);
    }
    void DeleteKey(const std::string& key) override { _changes[key] = std::nullopt; }
    void Commit(const std::vector<PrefChange>& changes) override {
        for (const PrefChange& change : changes) _changes[change.key] = change.value;
    }

    void CommitToBase() {
        if (!_changes.empty()) _base.Commit(PrefChanges(_changes));
    }

private:
    // Null when the batch has not touched the key.
    const std::optional<PrefValue>* Gathered(const std::string& key) const {
        auto it = _changes.find(key);
        return it == _changes.end() ? nullptr : &it->second;
    }

    PrefStore& _base;
    PendingPrefChanges _changes;
};

PrefsHolder::PrefsHolder(Runtime&) : _store(std::make_unique<MemoryPrefStore>()) {}
PrefsHolder::~PrefsHolder() = default;

PrefStore& PrefsHolder::Store() { return _batch ? static_cast<PrefStore&>(*_batch) : *_store; }

void PrefsHolder::SetStore(std::unique_ptr<PrefStore> store) {
    if (_batch) throw std::logic_error("The preference store cannot be replaced while a batch is open.");
    _store = std::move(store);
}

void PrefsHolder::OpenBatch() {
    if (_batch) throw std::logic_error("A preference batch is open already.");
    _batch = std::make_unique<PrefBatchStore>(*_store);
}

void PrefsHolder::CommitBatch() {
    auto batch = std::move(_batch);
    if (batch) batch->CommitToBase();
}

void PrefsHolder::DropBatch() { _batch.reset(); }

PrefStore& Prefs::Store() { return Runtime::Current().GetSubsystem<PrefsHolder>().Store(); }

void Prefs::Install(std::unique_ptr<PrefStore> store) {
    Runtime::Current().GetSubsystem<PrefsHolder>().SetStore(std::move(store));
}

PrefBatch::PrefBatch() : _holder(&Runtime::Current().GetSubsystem<PrefsHolder>()) { _holder->OpenBatch(); }

PrefBatch::~PrefBatch() {
    if (_open) _holder->DropBatch();
}

void PrefBatch::Commit() {
    if (!_open) return;
    _open = false;
    _holder->CommitBatch();
}

}  // namespace engine
