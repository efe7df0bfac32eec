#pragma once
// Cancellation: a source fires once; every token taken from it sees the cancellation.
#include <memory>

namespace engine {

struct CancelState {
    bool cancelled = false;
};

class CancellationToken {
public:
    CancellationToken() = default;  // a token that never fires
    explicit CancellationToken(std::shared_ptr<const CancelState> state) : _state(std::move(state)) {}

    bool IsCancelled() const noexcept { return _state && _state->cancelled; }
    bool CanBeCancelled() const noexcept { return static_cast<bool>(_state); }
    // Throws CancelledError when the token has fired.
    void ThrowIfCancelled() const;

private:
    std::shared_ptr<const CancelState> _state;
};

class CancellationSource {
public:
    CancellationSource() : _state(std::make_shared<CancelState>()) {}
    void Cancel() noexcept { _state->cancelled = true; }
    bool IsCancelled() const noexcept { return _state->cancelled; }
    CancellationToken Token() const { return CancellationToken(_state); }

private:
    std::shared_ptr<CancelState> _state;
};

}  // namespace engine
