/*
 * Buffers input between frames: the Push methods only collect, BeginFrame turns what was collected
 * into the frame's state, and the getters read that state. Everything lives in one static State
 * without a lock, so pushes and reads belong on one thread.
 */
#include "engine/Input.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {
constexpr std::size_t kKeys = 12;
struct State {
    std::array<bool, kKeys> held{}, down{}, up{};
    std::vector<std::pair<Key, bool>> pendingKeys;
    std::vector<PointerInput> pending, current;
    Vec2 pendingScroll{}, scroll{};
    Vec2 pointer{};
    bool pointerHeld = false;
};
State& S() {
    static State s;
    return s;
}
// Indexed by the value of Key, in both directions: Key::Space is 4 and so is "space". A new key
// needs a name at its own index and a larger kKeys, which also sizes the key arrays.
constexpr std::array<std::string_view, kKeys> kNames = {"unknown", "escape",    "enter", "tab",
                                                        "space",   "backspace", "left",  "right",
                                                        "up",      "down",      "f11",   "shift+tab"};
}  // namespace

Key KeyFromName(std::string_view name) {
    std::string lower(name);
    // Taken as unsigned char, since tolower is undefined for negative values other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower == "esc" || lower == "back") return Key::Escape;
    if (lower == "return") return Key::Enter;
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == lower) return static_cast<Key>(i);
    return Key::Unknown;
}

std::string_view KeyName(Key key) {
    return kNames[static_cast<std::size_t>(key)];
}

void Input::BeginFrame() {
    State& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.current.clear();
    // Swapping with the just cleared vector empties pending and reuses both buffers.
    s.current.swap(s.pending);
    for (auto [key, isDown] : s.pendingKeys) {
        const auto i = static_cast<std::size_t>(key);
        // The last event decides held, while down and up add up: a key pressed and released
        // between two frames reads as down and up, but not held.
        s.held[i] = isDown;
        (isDown ? s.down : s.up)[i] = true;
    }
    s.pendingKeys.clear();
    s.scroll = s.pendingScroll;
    s.pendingScroll = {};
    for (const PointerInput& e : s.current) {
        s.pointer = e.position;
        if (e.action == PointerAction::Down) s.pointerHeld = true;
        if (e.action == PointerAction::Up) s.pointerHeld = false;
    }
}

void Input::PushKey(Key key, bool isDown) {
    S().pendingKeys.emplace_back(key, isDown);
}

void Input::PushPointer(PointerInput event) {
    S().pending.push_back(event);
}
void Input::PushScroll(Vec2 notches) {
    S().pendingScroll = S().pendingScroll + notches;
}
Vec2 Input::ScrollDelta() {
    return S().scroll;
}

bool Input::GetKeyDown(Key key) {
    return S().down[static_cast<std::size_t>(key)];
}
bool Input::GetKeyUp(Key key) {
    return S().up[static_cast<std::size_t>(key)];
}
bool Input::GetKey(Key key) {
    return S().held[static_cast<std::size_t>(key)];
}
// The reference is to the live list, which the next BeginFrame or Reset changes.
const std::vector<PointerInput>& Input::PointerEvents() {
    return S().current;
}
Vec2 Input::PointerPosition() {
    return S().pointer;
}
bool Input::PointerHeld() {
    return S().pointerHeld;
}

void Input::Reset() {
    S() = State{};
}

}  // namespace engine
