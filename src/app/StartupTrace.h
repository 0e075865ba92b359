#pragma once
#include <string_view>

// With BARS_TRACE_STARTUP set in the environment, each Mark writes one line to standard
// error at once: "startup: PHASE T ms", T counted from the first Mark (main's start).
// Without it a Mark costs one branch. bench_startup times the "first-frame" line.
namespace StartupTrace {

void Mark(std::string_view phase);

}  // namespace StartupTrace
