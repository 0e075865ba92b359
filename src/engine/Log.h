#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The engine's log: information lines. Each line goes to the sink verbatim; the
// default sink prints it on its own line to standard output.
class Log {
public:
    using Sink = std::function<void(std::string_view)>;

    static void Info(std::string_view line);
    // Replaces the sink (tests capture lines); an empty sink restores stdout.
    static void SetSink(Sink sink);
    // The sink in place (empty: stdout), for one that passes lines on to it.
    static Sink GetSink();
};

}  // namespace engine
