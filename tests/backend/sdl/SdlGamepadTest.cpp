/*
 * Drives the SDL gamepad backend through a virtual joystick and follows the input from SDL down to
 * the puzzle board. Each simulated press changes the joystick's state, pumps SDL's events into the
 * pad and ticks the game. The fixture shares one pad, one device index and one joystick handle
 * among its helpers, so Plug has to run before Press.
 */
#include "backend/sdl/SdlGamepad.h"

#include <gtest/gtest.h>

#include "puzzle/BoardFixture.h"
#include "puzzle/BoardKeyboard.h"

namespace boardtest {
namespace {

using engine::Key;
using engine::Vec2;

// A virtual controller from SDL itself: plugged in, pressed and pulled out as a real one.
class GamepadTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // The hint is set first because SDL reads it when video starts; the dummy driver needs no
        // display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
    }
    void TearDown() override {
        // The pad lets go of its controllers before the device disappears. Unplug still pumps
        // events, so the subsystems may quit only after it.
        pad.CloseAll();
        Unplug();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
        BoardTest::TearDown();
    }
    void Plug() {
        // Zero-initialised, so the callbacks and other fields not set below stay null or zero.
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(device);  // the handle that sets its buttons
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        // Attaching queues a device-added event; pumping it here lets the pad open the controller
        // before Plug returns.
        Pump();
    }
    void Unplug() {
        // Both members are reset after use, so a second call, such as TearDown's after a test that
        // unplugged, closes and detaches nothing.
        if (joystick) SDL_JoystickClose(joystick);
        joystick = nullptr;
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        device = -1;
        Pump();
    }
    // Hands SDL's queued events to the gamepad, as the window's event loop does.
    void Pump() {
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) pad.Handle(e);
    }
    // The game gets one tick with the button down and one with it up. Without the release, a
    // second Press of the same button would change no state and SDL would send no event.
    void Press(SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(joystick, button, 1);
        Pump();
        Tick();
        SDL_JoystickSetVirtualButton(joystick, button, 0);
        Pump();
        Tick();
    }
    BoardKeyboard& Keys() { return *board->Object().GetComponent<BoardKeyboard>(); }

    backend::SdlGamepad pad;
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(GamepadTest, ButtonsAreTheKeysTheGameKnows) {
    const std::pair<int, Key> cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
        {SDL_CONTROLLER_BUTTON_A, Key::Enter},
        {SDL_CONTROLLER_BUTTON_B, Key::Escape},
        {SDL_CONTROLLER_BUTTON_START, Key::Escape},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::Tab},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::ShiftTab},
        {SDL_CONTROLLER_BUTTON_X, Key::Unknown},
        {SDL_CONTROLLER_BUTTON_GUIDE, Key::Unknown},
    };
    // B and START share Escape, while X and GUIDE check that a button without a key gives Unknown.
    for (const auto& [button, key] : cases) EXPECT_EQ(backend::SdlGamepad::MapButton(button), key) << button;
}

TEST_F(GamepadTest, PluggedInPulledOutAndPluggedInAgain) {
    EXPECT_EQ(pad.OpenCount(), 0);
    Plug();
    EXPECT_EQ(pad.OpenCount(), 1);
    pad.OpenAll();  // a controller already open is not opened twice
    EXPECT_EQ(pad.OpenCount(), 1);
    Unplug();
    EXPECT_EQ(pad.OpenCount(), 0);
    Plug();
    EXPECT_EQ(pad.OpenCount(), 1);
    // Two lines for two plug-ins: the extra OpenAll in between must not log a connection again.
    EXPECT_EQ(LogsContaining("Game controller connected"), 2u);
}

TEST_F(GamepadTest, APadWinsTheFirstLevel) {
    LoadFirst();
    Plug();
    Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);  // the red bar
    Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);  // B, the next in reading order
    // Fatal, because the moves below mean nothing if another bar is picked.
    ASSERT_EQ(Keys().Picked(), BarOf("B"));
    Press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    Press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(BarOf("B")->pos, Vec2(4, 4));
    Press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    ASSERT_EQ(Keys().Picked(), board->redBar);
    Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    Seconds(0.6);
    EXPECT_EQ(UITemplate::GameManager::GetGameState(), State::LevelClear);
    // Two steps up and one to the right make 3; the three shoulder presses only change the picked
    // bar and add no moves.
    EXPECT_EQ(UITemplate::LevelClearManager::Move, 3);
}

}  // namespace
}  // namespace boardtest
