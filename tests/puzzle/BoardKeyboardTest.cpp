/*
 * Drives the puzzle board with simulated key presses and checks that keys can do what a drag does:
 * pick a bar, slide it, count the move and win the level. Presses go through the engine's input
 * queue and a tick, and the results are read back from the board, the picked bar and the event
 * system. The board and the screen's buttons share the keyboard focus, so some tests check that
 * one side lets go when the other takes over. A level has to be loaded before there are bars to
 * pick.
 */
#include "BoardFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "flow/GameEvents.h"
#include "puzzle/BoardKeyboard.h"

namespace boardtest {
namespace {

using engine::Key;
using engine::Vec2;

class KeyboardTest : public BoardTest {
protected:
    BoardKeyboard& Keys() { return *board->Object().GetComponent<BoardKeyboard>(); }
    // The key is down for one tick and up for the next, so two calls with the same key are two
    // presses and not one held key.
    void Press(Key key) {
        engine::Input::PushKey(key, true);
        Tick();
        engine::Input::PushKey(key, false);
        Tick();
    }
    engine::EventSystem& Events() { return *engine::EventSystem::Current(); }
    // A button below the board, as the screen's restart button.
    engine::Button* AddButton(const char* name, float x) {
        SceneObject* o = scene->CreateObject(name, screen);
        o->Rect().Place({0, 0}, {104, 104}, {x, 150});
        o->AddComponent<engine::Image>();
        return o->AddComponent<engine::Button>();
    }
};

TEST_F(KeyboardTest, TabPicksTheRedBarAndArrowsSlideItOneCellAsAMove) {
    LoadFirst();
    Press(Key::Tab);
    ASSERT_EQ(Keys().Picked(), board->redBar);
    EXPECT_TRUE(board->redBar->Highlighted());
    EXPECT_TRUE(board->redBar->highlight->Object().ActiveSelf());
    Press(Key::Right);
    EXPECT_EQ(board->redBar->pos, Vec2(1, 3));
    EXPECT_EQ(board->moveCount(), 1);
    EXPECT_EQ(board->movingSteps().size(), 1u);
    EXPECT_EQ(CountOf("slide"), 1);
    Press(Key::Right);
    Press(Key::Right);  // against B: limit (0, 3)
    // The bar is two cells long, so at (2, 3) it fills columns 2 and 3 and has reached its limit.
    // The third press to the right is blocked and adds no move.
    EXPECT_EQ(board->redBar->pos, Vec2(2, 3));
    EXPECT_EQ(board->moveCount(), 2);
    Press(Key::Left);
    EXPECT_EQ(board->redBar->pos, Vec2(1, 3));
    EXPECT_EQ(moveText->text(), "3/2");
}

TEST_F(KeyboardTest, ArrowsAcrossTheAxisPickTheNearestBarThatWay) {
    LoadFirst();
    Press(Key::Down);  // an arrow picks too: the red bar first
    ASSERT_EQ(Keys().Picked(), board->redBar);
    EXPECT_EQ(board->moveCount(), 0) << "picking is not a move";
    Press(Key::Down);  // across a horizontal bar: the nearest bar below
    EXPECT_EQ(Keys().Picked(), BarOf("A"));
    EXPECT_FALSE(board->redBar->Highlighted());
    Press(Key::Right);  // across a vertical bar: B, up and to the right
    EXPECT_EQ(Keys().Picked(), BarOf("B"));
    Press(Key::Up);
    Press(Key::Up);
    EXPECT_EQ(BarOf("B")->pos, Vec2(4, 4));
    Press(Key::Left);
    EXPECT_EQ(Keys().Picked(), board->redBar);
    // Two cells higher, B no longer covers row 3. The red bar's limit opens from (0, 3) to (0, 8):
    // last column 5 plus three cells of gate room.
    EXPECT_EQ(board->redBar->limit, Vec2(0, 8));
}

TEST_F(KeyboardTest, AWinByKeysEndsTheLevelLikeADrag) {
    LoadFirst();
    Press(Key::Tab);
    Press(Key::Tab);  // B, the next in reading order
    ASSERT_EQ(Keys().Picked(), BarOf("B"));
    Press(Key::Up);
    Press(Key::Up);
    Press(Key::ShiftTab);
    ASSERT_EQ(Keys().Picked(), board->redBar);
    Press(Key::Right);
    EXPECT_TRUE(board->WinPending());
    Seconds(0.6);
    EXPECT_EQ(UITemplate::GameManager::GetGameState(), State::LevelClear);
    // Two steps of B and one of the red bar; the Tab and Shift+Tab picks add nothing.
    EXPECT_EQ(UITemplate::LevelClearManager::Move, 3);
}

TEST_F(KeyboardTest, EscapeIsLeftToTheBackKeyAndAPointerPressDropsThePick) {
    LoadFirst();
    Press(Key::Tab);
    // Called directly to see the return value: false leaves the key to others, and the pick stays.
    EXPECT_FALSE(Keys().HandleKey(Key::Escape));
    EXPECT_EQ(Keys().Picked(), board->redBar);
    EXPECT_FALSE(Events().keyboardNavigation) << "the board has the arrows";
    engine::Input::PushPointer({engine::PointerAction::Down, {20, 20}, 0});
    Tick();
    engine::Input::PushPointer({engine::PointerAction::Up, {20, 20}, 0});
    Tick();
    EXPECT_EQ(Keys().Picked(), nullptr);
    EXPECT_FALSE(board->redBar->Highlighted());
    EXPECT_TRUE(Events().keyboardNavigation);
}

TEST_F(KeyboardTest, TabWalksFromTheBarsToTheButtonsAndBack) {
    engine::Button* restart = AddButton("Restart", 200);
    // Placed to the right of Restart (360 against 200), so the Right arrow leads from Restart to
    // Hint.
    engine::Button* hint = AddButton("Hint", 360);
    LoadFirst();
    Press(Key::Tab);  // nothing focused: the board takes it
    EXPECT_EQ(Keys().Picked(), board->redBar);
    EXPECT_FALSE(Events().FocusVisible()) << "one focus at a time";
    Press(Key::Tab);
    Press(Key::Tab);
    EXPECT_EQ(Keys().Picked(), BarOf("A"));
    Press(Key::Tab);  // past the last bar: the first button
    EXPECT_EQ(Keys().Picked(), nullptr);
    EXPECT_TRUE(Events().FocusVisible());
    EXPECT_EQ(Events().Selected(), restart);
    Press(Key::Right);  // arrows belong to the buttons now
    EXPECT_EQ(Events().Selected(), hint);
    EXPECT_EQ(board->moveCount(), 0);
    Press(Key::Tab);  // past the last button: back to the bars
    EXPECT_EQ(Keys().Picked(), board->redBar);
    EXPECT_FALSE(Events().FocusVisible());
    Press(Key::ShiftTab);  // before the first bar: the last button
    EXPECT_EQ(Events().Selected(), hint);
    EXPECT_EQ(Keys().Picked(), nullptr);
}

TEST_F(KeyboardTest, AReloadKeepsTheKeysOnTheBoard) {
    LoadFirst();
    Press(Key::Tab);
    Press(Key::Tab);
    UITemplate::GameEvents::RestartAction();
    // No tick lies between the restart and this check, so the pick must be set within the call
    // itself. It falls on the red bar although B was picked before.
    EXPECT_EQ(Keys().Picked(), board->redBar);
    EXPECT_TRUE(board->redBar->Highlighted());
}

}  // namespace
}  // namespace boardtest
