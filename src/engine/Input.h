#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Vec2.h"

namespace engine {

enum class Key : std::uint8_t {
    Unknown,
    Escape,
    Enter,
    Tab,
    Space,
    Backspace,
    Left,
    Right,
    Up,
    Down,
    F11,
    ShiftTab,
};
// "escape", "enter", "tab", ... ; Unknown for anything else.
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

enum class PointerAction : std::uint8_t { Down, Move, Up };

// One pointer event in canvas units (y up, origin at the canvas's lower-left).
struct PointerInput {
    PointerAction action = PointerAction::Move;
    Vec2 position{};
    int id = 0;  // 0: the mouse or first finger
};

// What the player did this frame. Backends and the script runner push events between
// frames; the scene's Tick makes them this frame's events (BeginFrame), so a key
// released before a Tick reads as released during that frame.
class Input {
public:
    static void BeginFrame();

    static void PushKey(Key key, bool down);
    static void PushPointer(PointerInput event);
    // A mouse wheel or touchpad scroll in wheel notches (x right, y away from the player),
    // at the pointer's position; the frame's scrolls add up.
    static void PushScroll(Vec2 notches);

    static bool GetKeyDown(Key key);  // pressed this frame
    static bool GetKeyUp(Key key);    // released this frame
    static bool GetKey(Key key);      // held
    static const std::vector<PointerInput>& PointerEvents();
    static Vec2 PointerPosition();
    static bool PointerHeld();
    static Vec2 ScrollDelta();  // this frame's scroll, in notches

    static void Reset();
};

}  // namespace engine
