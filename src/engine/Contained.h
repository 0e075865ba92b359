#pragma once
#include <exception>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/Log.h"

namespace engine {

// Runs `f` so that an exception it throws ends `f` only: it is logged as
// "Exception in <label>: <what>" (no ": <what>" for one that is not a std::exception)
// and RunContained returns false. `label` is a string, or a callable that makes one,
// called only when something was thrown (type names cost a demangling).
//
//   RunContained([&] { hook(); }, "frame hook");
//   RunContained([&] { c->Update(); }, [&] { return c->TypeName() + ".Update"; });
// The line RunContained logs; `what` is null for an exception of another type.
inline void LogContained(const std::string& label, const char* what) {
    // Appended piece by piece: GCC 12 warns (-Wrestrict, wrongly) on "literal" + string.
    std::string line = "Exception in ";
    line += label;
    if (what) {
        line += ": ";
        line += what;
    }
    Log::Info(line);
}

template <class F, class Label>
bool RunContained(F&& f, Label&& label) {
    auto text = [&]() -> std::string {
        if constexpr (std::is_invocable_v<Label&>)
            return std::string(label());
        else
            return std::string(label);
    };
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::exception& e) {
        LogContained(text(), e.what());
    } catch (...) {
        LogContained(text(), nullptr);
    }
    return false;
}

}  // namespace engine
