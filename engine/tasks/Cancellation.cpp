/*
 * Reads the shared flag on each call; a default token never throws.
 */
#include "engine/tasks/Cancellation.h"

#include "engine/core/Errors.h"

namespace engine {

void CancellationToken::ThrowIfCancelled() const {
    if (IsCancelled()) throw CancelledError();
}

}  // namespace engine
