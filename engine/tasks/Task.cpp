/*
 * Logs the fault of a finished, forgotten routine, rethrowing the stored exception because only a
 * catch can tell its type.
 */
#include "engine/tasks/Task.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace engine::detail {

void TaskStateBase::ReportIfUnobserved() const {
    if (!error) return;
    try {
        // Handlers are tried in order, so the cancellation one stays first.
        std::rethrow_exception(error);
    } catch (const CancelledError&) {
        // A cancelled routine ends quietly.
    } catch (const std::exception& e) {
        LogLine line{LogLevel::Error, e.what(), context};
        Log::WriteLine(line);
    } catch (...) {
        Log::WriteLine(LogLine{LogLevel::Error, "A routine failed with an unknown error.", context});
    }
}

}  // namespace engine::detail
