/*
 * Checks engine::Input, whose state is static, by pushing events and stepping frames: a push only
 * queues, and BeginFrame turns the queue into what the getters report for that frame. Reset at
 * both ends of the first test keeps its keys and pointer from leaking into other tests. The second
 * test checks key names and pushes no events.
 */
#include "engine/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using engine::Input;
using engine::Key;

TEST(InputTest, EventsPushedBetweenFramesBelongToTheNextFrame) {
    Input::Reset();
    Input::PushKey(Key::Escape, true);
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));  // not before the frame begins
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    EXPECT_FALSE(Input::GetKeyUp(Key::Escape));
    // A frame with nothing queued ends the down edge but leaves the key held.
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    Input::PushKey(Key::Escape, false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_FALSE(Input::GetKey(Key::Escape));

    // Pressed and released between two frames: both edges show in that frame.
    Input::PushKey(Key::Enter, true);
    Input::PushKey(Key::Enter, false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Enter));
    EXPECT_TRUE(Input::GetKeyUp(Key::Enter));
    EXPECT_FALSE(Input::GetKey(Key::Enter));

    Input::PushPointer({engine::PointerAction::Down, {10, 20}, 0});
    Input::PushPointer({engine::PointerAction::Move, {30, 40}, 0});
    Input::BeginFrame();
    EXPECT_EQ(Input::PointerEvents().size(), 2u);
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), engine::Vec2(30, 40));
    Input::PushPointer({engine::PointerAction::Up, {35, 45}, 0});
    Input::BeginFrame();
    EXPECT_FALSE(Input::PointerHeld());
    // An empty frame drops the old events, yet the position stays where the Up left it, at (35,
    // 45).
    Input::BeginFrame();
    EXPECT_TRUE(Input::PointerEvents().empty());
    EXPECT_EQ(Input::PointerPosition(), engine::Vec2(35, 45));
    Input::Reset();
}

TEST(InputTest, KeyNames) {
    struct Case {
        const char* name;
        Key key;
    };
    for (const Case& c : {Case{"escape", Key::Escape}, Case{"ESC", Key::Escape}, Case{"back", Key::Escape},
                          Case{"Return", Key::Enter}, Case{"enter", Key::Enter},
                          Case{"shift+tab", Key::ShiftTab}, Case{"f11", Key::F11}, Case{"space", Key::Space},
                          Case{"nonsense", Key::Unknown}, Case{"", Key::Unknown}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::KeyFromName(c.name), c.key);
    }
    // The name KeyName gives for each of these keys must be one that KeyFromName accepts. Unknown
    // is left out of the round trip.
    for (Key k : {Key::Escape, Key::Enter, Key::Tab, Key::Space, Key::Backspace, Key::Left, Key::Right,
                  Key::Up, Key::Down, Key::F11, Key::ShiftTab})
        EXPECT_EQ(engine::KeyFromName(engine::KeyName(k)), k);
}

}  // namespace
