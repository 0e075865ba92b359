/*
 * Keeps the switch and the start time in function-local statics, so both are settled once, by the
 * first call that reaches them.
 */
#include "app/StartupTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace StartupTrace {

void Mark(std::string_view phase) {
    static const bool enabled = std::getenv("BARS_TRACE_STARTUP") != nullptr;
    if (!enabled) return;
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point start = Clock::now();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // A string_view need not end in a null, so its length bounds the print.
    std::fprintf(stderr, "startup: %.*s %.2f ms\n", static_cast<int>(phase.size()), phase.data(), ms);
    std::fflush(stderr);
}

}  // namespace StartupTrace
