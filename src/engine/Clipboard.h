#pragma once
#include <functional>
#include <string>

namespace engine {

// The system clipboard. The window backend installs the setter that reaches it; the
// headless backend installs one that logs "Clipboard: <text>" instead.
class Clipboard {
public:
    using Setter = std::function<bool(const std::string&)>;
    // False after a log line when no backend can take it.
    static bool SetText(const std::string& text);
    static void SetSetter(Setter setter);
};

}  // namespace engine
