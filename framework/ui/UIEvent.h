#pragma once
// An event with listeners added in code, as the editor's event fields hold them. Raising it calls a
// snapshot of the listeners, so a listener may add or remove listeners while it runs.
#include <functional>
#include <utility>
#include <vector>

namespace Kelo {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        _listeners.emplace_back(++_lastId, std::move(listener));
        return _lastId;
    }
    void RemoveListener(int id) {
        std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    bool Empty() const { return _listeners.empty(); }
    std::size_t ListenerCount() const { return _listeners.size(); }

    void Invoke(Args... args) const {
        const auto listeners = _listeners;
        for (const auto& [id, listener] : listeners)
            if (listener) listener(args...);
    }

private:
    std::vector<std::pair<int, Listener>> _listeners;
    int _lastId = 0;
};

}  // namespace Kelo
