/*
 * Forwards text to a single process-wide setter, which can be replaced at run time.
 */
#include "engine/Clipboard.h"

#include "engine/Log.h"

namespace engine {
namespace {
Clipboard::Setter& Current() {
    static Clipboard::Setter setter;
    return setter;
}
}  // namespace

bool Clipboard::SetText(const std::string& text) {
    if (!Current()) {
        Log::Info("Clipboard unavailable: no backend");
        return false;
    }
    return Current()(text);
}

// An empty setter removes the current one.
void Clipboard::SetSetter(Setter setter) {
    Current() = std::move(setter);
}

}  // namespace engine
