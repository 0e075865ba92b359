/*
 * Plays a whole board through the scene that BoardFixture.h builds: loading, layout, drags, undo,
 * restart, winning and levels that cannot be loaded. Most tests call LoadFirst, drag bars by cells
 * and then read the bars, the labels and the recorded state changes. In the level used most, the
 * red bar lies at (0, 3), A stands at (3, 0) and B at (4, 2). Moving B up two cells clears the red
 * bar's row, and a drop of the red bar further right then wins. The level ends half a second after
 * that drop, so tests step time to land before or after that moment.
 */
#include <cmath>

#include "BoardFixture.h"
#include "engine/ui/Image.h"
#include "flow/GameEvents.h"
#include "puzzle/BoardGrid.h"
#include "puzzle/levelfile/GameState.h"

namespace boardtest {
namespace {

using engine::Vec2;
using UITemplate::GameEvents;
using UITemplate::GameManager;

TEST_F(BoardTest, LoadsTheLevelAfterTheFirstFrameWaitOfRealTime) {
    engine::Time::timeScale = 0;  // the wait is in real time
    // Nothing is there after 0.15 s and the level is there after 0.25 s, so the wait ends between
    // the two.
    Seconds(0.15);
    EXPECT_TRUE(board->BarsInOrder().empty());
    Seconds(0.1);
    ASSERT_EQ(board->BarsInOrder().size(), 3u);
    EXPECT_EQ(board->LoadCount(), 1);
    EXPECT_EQ(moveText->text(), "0/2");
    EXPECT_FALSE(bestText->Object().Parent()->ActiveSelf()) << "no best yet";
    EXPECT_EQ(GameState::LoadedLevelNode.value("matrix", ""), "6");
    // Names for automation; Bar_0 is the red bar.
    ASSERT_NE(Named("0"), nullptr);
    EXPECT_TRUE(Named("0")->isRedBar);
    EXPECT_EQ(Named("0"), board->redBar);
    EXPECT_NE(Named("A"), nullptr);
    EXPECT_NE(Named("B"), nullptr);
}

TEST_F(BoardTest, PlacesBarsGateAndBoardByTheGeometry) {
    LoadFirst();
    EXPECT_EQ(board->barSize(), 96);
    const Bar& a = *BarOf("A");  // 1 x 2 vertical at (3, 0)
    EXPECT_FALSE(a.isHorizontal);
    // A bar's local position is the centre of its cells: (3 + 0.5) x 96 = 336 across and (0 + 1) x
    // 96 = 96 up.
    EXPECT_EQ(a.Rect().localPosition(), Vec2(336, 96));
    EXPECT_EQ(a.Rect().size(), Vec2(96, 192));
    const Bar& red = *board->redBar;  // 2 x 1 at (0, 3)
    EXPECT_EQ(red.Rect().localPosition(), Vec2(96, 336));
    // The limit holds the lowest and highest cell the bar may cover: from the left edge to cell 3,
    // as B stands in cell 4.
    EXPECT_EQ(red.limit, Vec2(0, 3));

    const engine::RectTransform& gate = board->exitGate->Rect();
    // One unit inside the board's right edge at 6 x 96 = 576, and centred on row 3: 3.5 x 96 =
    // 336.
    EXPECT_EQ(gate.localPosition(), Vec2(575, 336));
    EXPECT_EQ(gate.size().y, 96.0f + BarRegion::EXIT_GATE_EXTRA_HEIGHT)
        << "the red bar's row and a little more";

    // Background below the gate, the gate below the red bar, the red bar on top.
    SceneObject& boardObject = board->Object();
    EXPECT_EQ(boardObject.Child(0), board->boardBackground);
    EXPECT_EQ(boardObject.Child(1), board->exitGate);
    EXPECT_EQ(boardObject.Child(boardObject.ChildCount() - 1), &red.Object());
    EXPECT_LT(board->boardBackground->SiblingIndex(), a.Object().SiblingIndex());

    // Cell (0, 0)'s corner sits 290 units left of and below the frame's centre.
    EXPECT_EQ(Canvas({0, 0}), Vec2(360 - 290, 640 - 290));
    EXPECT_FLOAT_EQ(BarRegion::Scale, 1.0f);
}

TEST_F(BoardTest, ScalesWithTheHolderWidth) {
    LoadFirst();
    // Half of the fixture's 690 units, hence a scale of 0.5.
    holder->Rect().SetSizeDelta({345, 345});
    Tick();
    EXPECT_FLOAT_EQ(BarRegion::Scale, 0.5f);
    EXPECT_EQ(board->Object().Parent()->Rect().localScale(), Vec2(0.5f, 0.5f));
    // A drag still moves the bar by the cells the pointer passed over.
    DragCells(*BarOf("B"), 0, 2);
    EXPECT_EQ(BarOf("B")->pos, Vec2(4, 4));
}

TEST_F(BoardTest, AScreenshotNoticeRefitsAfterAShortRealTimeWait) {
    LoadFirst();
    holder->Rect().SetSizeDelta({345, 345});
    Tick();
    // The holder keeps its size, so the wrong scale stays until the notice asks for a new fit; it
    // is still there after 0.1 s and gone after 0.25 s.
    board->Object().Parent()->Rect().SetLocalScale({2, 2});  // knocked off by something else
    UITemplate::ScreenshotMaker::BeforeScreenshot.Raise(720, 1280);
    Seconds(0.1);
    EXPECT_EQ(board->Object().Parent()->Rect().localScale(), Vec2(2, 2));
    Seconds(0.15);
    EXPECT_EQ(board->Object().Parent()->Rect().localScale(), Vec2(0.5f, 0.5f));
}

TEST_F(BoardTest, DragsCountOneMovePerDropOnANewCellWithTheSlideSound) {
    LoadFirst();
    Bar& b = *BarOf("B");
    // Cell 2.3 rounds back to 2, so the drop is no move: nothing is counted, recorded for undo or
    // played.
    DragCells(b, 0, 0.3f);  // back onto its own cell
    EXPECT_EQ(b.pos, Vec2(4, 2));
    EXPECT_EQ(board->moveCount(), 0);
    EXPECT_TRUE(board->movingSteps().empty());
    EXPECT_EQ(CountOf("slide"), 0);

    DragCells(b, 0.4f, 2.1f);  // sideways motion is ignored by a vertical bar
    // The drop at cell 4.1 rounds to 4, and the bar then rests on the exact centre, 5 x 96 = 480,
    // not where the pointer let go.
    EXPECT_EQ(b.pos, Vec2(4, 4));
    EXPECT_EQ(b.Rect().localPosition(), Vec2(432, 480));
    EXPECT_EQ(board->moveCount(), 1);
    EXPECT_EQ(moveText->text(), "1/2");
    EXPECT_EQ(CountOf("slide"), 1);
    ASSERT_EQ(board->movingSteps().size(), 1u);
    EXPECT_EQ(board->movingSteps().back().moveAmount, Vec2(0, 2));
    // With its row free, the red bar may cover cells up to 8, three past the last cell, 5.
    EXPECT_EQ(board->redBar->limit, Vec2(0, 8)) << "limits recomputed after the move";
}

TEST_F(BoardTest, ABarStopsFlushAgainstItsNeighbourWhileDragged) {
    LoadFirst();
    Bar& red = *board->redBar;
    const Vec2 from = CentreOf(red);
    engine::Input::PushPointer({engine::PointerAction::Down, from, 0});
    Tick();
    // Far more than the room there is, with some sideways motion added, so the limit alone decides
    // where the bar stops.
    engine::Input::PushPointer({engine::PointerAction::Move, from + Vec2{400, 30}, 0});
    Tick();
    // Limit (0, 3): the right end stops at the end of cell 3, against bar B.
    EXPECT_EQ(red.Rect().localPosition(), Vec2(96 * 3, 336));
    EXPECT_TRUE(red.Dragging());
    engine::Input::PushPointer({engine::PointerAction::Move, from + Vec2{-400, 0}, 0});
    Tick();
    EXPECT_EQ(red.Rect().localPosition(), Vec2(96, 336));
    // Offsets count from the press, not from the last event, so the two moves cut off at the
    // limits leave nothing behind: 96 + 60 = 156.
    engine::Input::PushPointer({engine::PointerAction::Move, from + Vec2{60, 0}, 0});
    Tick();
    EXPECT_EQ(red.Rect().localPosition(), Vec2(156, 336)) << "follows the pointer in the frame it moved";
    engine::Input::PushPointer({engine::PointerAction::Up, from + Vec2{60, 0}, 0});
    Tick();
    EXPECT_EQ(red.pos, Vec2(1, 3));  // 156 / 96 - 1 = 0.625
    EXPECT_FALSE(red.Dragging());
}

TEST_F(BoardTest, WinSlidesTheRedBarOutAndEndsTheLevelHalfASecondLater) {
    LoadFirst();
    UITemplate::Scores::Instance().CurrentLevelIndex = 1;
    DragCells(*BarOf("B"), 0, 2);
    // Dropped on cell 2, the red bar covers cells 2 and 3, still inside the board. With the rest
    // of the row free, that is already a win.
    DragCells(*board->redBar, 2, 0);
    EXPECT_TRUE(board->WinPending());
    EXPECT_EQ(CountOf("end_level"), 1);
    EXPECT_EQ(board->moveCount(), 2);
    // The slide: (gate x - red x) + 2 cells = (575 - 288) + 192 at 800 units/s, eased out.
    Seconds(0.2);
    const float x = board->redBar->Rect().localPosition().x;
    EXPECT_GT(x, 288.0f + 0.2f * 800.0f) << "quadratic ease-out runs ahead of the even speed";
    Seconds(0.25);
    // At 0.45 s the slide is still under way and the half second is not over, so no change of
    // state may have happened.
    EXPECT_LT(board->redBar->Rect().localPosition().x, 575.0f + 192.0f);
    EXPECT_EQ(ChangesTo(State::LevelClear), 0);
    Seconds(0.1);
    // At 0.55 s the level has ended although the slide needs 0.6 s; the end waits for its own
    // delay, not for the bar to arrive.
    EXPECT_EQ(ChangesTo(State::LevelClear), 1);
    Seconds(0.2);  // 479 units take 0.6 s
    EXPECT_NEAR(board->redBar->Rect().localPosition().x, 575.0f + 192.0f, 0.01f);
    EXPECT_EQ(GameManager::GetGameState(), State::LevelClear);
    EXPECT_EQ(UITemplate::LevelClearManager::Move, 2);
    EXPECT_EQ(UITemplate::LevelClearManager::DesignMove, 2);
    EXPECT_EQ(group->CompletedLevel(), 1);
    // Two moves in a level designed for two earn three stars, and the 2 is kept as the best
    // result.
    EXPECT_EQ(group->GetNumStarInWorld(1, 0), 3);
    EXPECT_EQ(group->GetBestMove(1, -1), 2);
}

TEST_F(BoardTest, TheWinDelayIsGameTime) {
    LoadFirst();
    DragCells(*BarOf("B"), 0, 2);
    DragCells(*board->redBar, 2, 0);
    // Frames go on with game time standing still, so a whole second of them brings the end no
    // nearer. Once time runs again, the delay finishes.
    engine::Time::timeScale = 0;
    Seconds(1.0);
    EXPECT_EQ(ChangesTo(State::LevelClear), 0);
    engine::Time::timeScale = 1;
    Seconds(0.6);
    EXPECT_EQ(ChangesTo(State::LevelClear), 1);
}

TEST_F(BoardTest, WinningTheLastLevelOfThePackageEndsTheGame) {
    // Set before LoadFirst, as the load reads it. The fixture's package has three levels, so this
    // one is the last.
    UITemplate::Scores::Instance().CurrentLevelIndex = 3;
    LoadFirst();
    EXPECT_EQ(board->matrixSize(), 7);
    // Seven cells of 82 take 574 units; 83 would take 581, more than the 576 that six cells of 96
    // fill.
    EXPECT_EQ(board->barSize(), 82);
    DragCells(*BarOf("C"), 0, -2);
    DragCells(*BarOf("B"), 0, -3);
    DragCells(*board->redBar, 3, 0);
    Seconds(0.6);
    EXPECT_EQ(GameManager::GetGameState(), State::EndGame);
    EXPECT_EQ(ChangesTo(State::LevelClear), 0);
}

TEST_F(BoardTest, HintTakesBackTheLastMove) {
    LoadFirst();
    GameEvents::HintAction();  // nothing to take back
    EXPECT_EQ(board->moveCount(), 0);
    EXPECT_EQ(moveText->text(), "0/2");

    Bar& b = *BarOf("B");
    Bar& a = *BarOf("A");
    // B goes from 2 to 4, A from 0 to 2, then B from 4 to 1. The undo puts B back on 4, where it
    // stood before the last move, not on its first cell.
    DragCells(b, 0, 2);
    DragCells(a, 0, 2);
    DragCells(b, 0, -3);
    EXPECT_EQ(board->moveCount(), 3);
    GameEvents::HintAction();
    EXPECT_EQ(board->moveCount(), 2);
    EXPECT_EQ(moveText->text(), "2/2");
    EXPECT_EQ(b.pos, Vec2(4, 4));
    EXPECT_EQ(b.Rect().localPosition(), Vec2(432, 480)) << "the rect goes back at once";
    EXPECT_EQ(CountOf("slide"), 3) << "an undo is silent";
    EXPECT_EQ(board->redBar->limit, Vec2(0, 2)) << "A, up two, is in the red bar's row again";
}

TEST_F(BoardTest, PauseAndBackKeepsTheAttemptWhileLevelsAndLevelClearReload) {
    LoadFirst();
    GameManager::SetGameState(State::Levels);
    GameManager::SetGameState(State::GamePlay);  // entering from Levels: a load
    // Read after the entry from Levels, which has just loaded the level anew, so what follows is
    // measured from there.
    const int loads = board->LoadCount();
    DragCells(*BarOf("B"), 0, 2);
    GameManager::SetGameState(State::Pause);
    GameManager::SetGameState(State::GamePlay);
    // Coming back from Pause must not load: the count, the undo steps and the moved bar all have
    // to survive.
    EXPECT_EQ(board->LoadCount(), loads);
    EXPECT_EQ(board->moveCount(), 1);
    EXPECT_EQ(board->movingSteps().size(), 1u);
    EXPECT_EQ(BarOf("B")->pos, Vec2(4, 4));

    // The same target state reached from Levels starts a fresh attempt, with B back on its first
    // cell.
    GameManager::SetGameState(State::Levels);
    GameManager::SetGameState(State::GamePlay);
    EXPECT_EQ(board->LoadCount(), loads + 1);
    EXPECT_EQ(board->moveCount(), 0);
    EXPECT_TRUE(board->movingSteps().empty());
    EXPECT_EQ(BarOf("B")->pos, Vec2(4, 2));
}

TEST_F(BoardTest, NextLevelAdvancesAndReloadsThroughTheStateChange) {
    LoadFirst();
    DragCells(*BarOf("B"), 0, 2);
    DragCells(*board->redBar, 2, 0);
    Seconds(0.6);
    ASSERT_EQ(GameManager::GetGameState(), State::LevelClear);
    // No frame is stepped after this call, so the new index, the change of state and the load all
    // happen within it.
    GameEvents::NextLevel();
    EXPECT_EQ(UITemplate::Scores::Instance().CurrentLevelIndex, 2);
    EXPECT_EQ(GameManager::GetGameState(), State::GamePlay);
    ASSERT_EQ(board->BarsInOrder().size(), 1u);
    EXPECT_EQ(board->redBar->pos, Vec2(2, 3));
    EXPECT_EQ(moveText->text(), "0/1");
    // Both marks belong to the attempt that ended and have to be cleared by the load.
    EXPECT_FALSE(board->WinPending());
    EXPECT_FALSE(board->Ended());
}

TEST_F(BoardTest, RestartReloadsAndShowsTheBestOnceThereIsOne) {
    // Stored before the load, which fills the label: 7 is the best move count it shows.
    group->SetLevelCompleted(1, 0, 3, 7);
    LoadFirst();
    EXPECT_TRUE(bestText->Object().Parent()->ActiveSelf());
    EXPECT_EQ(bestText->text(), "7");
    DragCells(*BarOf("B"), 0, 2);
    const Bar* oldRed = board->redBar;
    GameEvents::RestartAction();
    EXPECT_EQ(board->moveCount(), 0);
    EXPECT_EQ(moveText->text(), "0/2");
    EXPECT_NE(board->redBar, nullptr);
    EXPECT_EQ(BarOf("B")->pos, Vec2(4, 2));
    // An old bar left in the scene would carry the same name and could be found in place of the
    // new one.
    EXPECT_EQ(scene->FindByName("Bar_B"), &BarOf("B")->Object()) << "the old bars are gone at once";
    (void)oldRed;
}

// The double-win guard: the slide blocks no input, but a level ends once per attempt.
TEST_F(BoardTest, ASecondWinDuringTheSlideEndsTheLevelOnce) {
    LoadFirst();
    int ended = 0;
    // The address of the local counter serves as the listener's key. The listener has to be
    // removed before the counter goes out of scope.
    GameManager::OnGameStateChanged.Add(&ended, [&ended](State, State to) {
        if (to == State::LevelClear) {
            ++ended;
            UITemplate::LevelClearManager::Move = -1;  // a second end would overwrite it
        }
    });
    DragCells(*BarOf("B"), 0, 2);
    // One cell to the right is enough to win and start the slide; the next drag then catches the
    // bar on its way.
    DragCells(*board->redBar, 1, 0);
    Seconds(0.1);
    DragCells(*board->redBar, 2, 0);  // caught mid-slide, dropped further right: wins again
    EXPECT_EQ(board->moveCount(), 3);
    Seconds(1.0);
    GameManager::OnGameStateChanged.Remove(&ended);
    EXPECT_EQ(ended, 1);
    // Still the value set by the listener, so the end did not run a second time and write the move
    // count again.
    EXPECT_EQ(UITemplate::LevelClearManager::Move, -1);
    EXPECT_EQ(CountOf("end_level"), 1);
    EXPECT_TRUE(board->Ended());
}

TEST_F(BoardTest, UndoingTheWinningMoveDuringTheSlideCallsTheWinOff) {
    LoadFirst();
    DragCells(*BarOf("B"), 0, 2);
    DragCells(*board->redBar, 2, 0);
    // Inside the half second, so the win is pending and not yet recorded.
    Seconds(0.2);
    GameEvents::HintAction();
    EXPECT_FALSE(board->WinPending());
    EXPECT_EQ(board->redBar->pos, Vec2(0, 3));
    // In all 0.7 s after the winning drop, past the moment the level would have ended.
    Seconds(0.5);
    EXPECT_EQ(board->redBar->Rect().localPosition(), Vec2(96, 336)) << "the slide stopped";
    EXPECT_EQ(ChangesTo(State::LevelClear), 0);
    EXPECT_EQ(group->CompletedLevel(), 0);

    DragCells(*board->redBar, 3, 0);  // and wins again
    Seconds(0.6);
    EXPECT_EQ(ChangesTo(State::LevelClear), 1);
    // The undone win gave its move back: B's move and the second winning drop make two.
    EXPECT_EQ(UITemplate::LevelClearManager::Move, 2);
}

TEST_F(BoardTest, RestartDuringTheSlideDropsTheWin) {
    LoadFirst();
    DragCells(*BarOf("B"), 0, 2);
    DragCells(*board->redBar, 2, 0);
    GameEvents::RestartAction();
    // Longer than the delay and the slide together, so a win left over from the old attempt would
    // show by now.
    Seconds(1.0);
    EXPECT_EQ(ChangesTo(State::LevelClear), 0);
    EXPECT_EQ(group->CompletedLevel(), 0);
    EXPECT_EQ(board->moveCount(), 0);
}

TEST_F(BoardTest, AHiddenBoardFinishesAPendingWinWhenShownAgain) {
    LoadFirst();
    DragCells(*BarOf("B"), 0, 2);
    DragCells(*board->redBar, 2, 0);
    screen->SetActive(false);  // the screen swapped out (pause) before the delay ran out
    // The delay does not run while the screen is inactive, however long that lasts.
    Seconds(1.0);
    EXPECT_EQ(ChangesTo(State::LevelClear), 0);
    screen->SetActive(true);
    // Enough for the full half second, counted from when the screen is shown again.
    Seconds(0.6);
    EXPECT_EQ(ChangesTo(State::LevelClear), 1);
}

TEST_F(BoardTest, AHandOverRefusedByTheSwapLockIsRetried) {
    LoadFirst();
    GameManager::SetGameState(State::GamePlay);
    DragCells(*BarOf("B"), 0, 2);
    DragCells(*board->redBar, 2, 0);
    GameManager::SetBlockChangeGameState(true);
    Seconds(0.6);
    // The attempt is over even though the state could not change. The two are separate, so the
    // board can keep asking without ending the level twice.
    EXPECT_TRUE(board->Ended());
    EXPECT_EQ(GameManager::GetGameState(), State::GamePlay);
    GameManager::SetBlockChangeGameState(false);
    Tick(2);
    EXPECT_EQ(GameManager::GetGameState(), State::LevelClear);
    // Refused tries leave no entry in the recorded changes; the one that went through does.
    EXPECT_EQ(ChangesTo(State::LevelClear), 1);
}

TEST_F(BoardTest, AMissingLevelPlaysTheFallbackLevel) {
    // Outside the package's three levels. The fallback has three bars and a design of two moves.
    UITemplate::Scores::Instance().CurrentLevelIndex = 9;
    LoadFirst();
    EXPECT_EQ(board->BarsInOrder().size(), 3u);
    EXPECT_EQ(board->designMove(), 2);
}

TEST_F(BoardTest, AFormatErrorLeavesTheBoardEmptyWithALogLine) {
    LoadFirst();
    UITemplate::Scores::Instance().CurrentLevelIndex = 4;
    // The level is changed by a restart so that there are bars on the board to clear when the new
    // load fails.
    GameEvents::RestartAction();
    EXPECT_TRUE(board->BarsInOrder().empty());
    EXPECT_TRUE(board->listBars.empty());
    EXPECT_EQ(board->redBar, nullptr);
    EXPECT_EQ(moveText->text(), "0/2") << "labels are not refreshed";
    EXPECT_EQ(LogsContaining("Level not loaded"), 1u);
    GameEvents::HintAction();  // nothing breaks on an empty board
    EXPECT_EQ(board->moveCount(), 0);
}

TEST_F(BoardTest, OverlappingBarsRefuseTheLevelRatherThanShowHalfOfIt) {
    UITemplate::Scores::Instance().CurrentLevelIndex = 5;  // A and B on one start cell
    // LoadFirst would fail here, as it demands bars on the board, so the wait is stepped directly.
    Seconds(0.3);
    EXPECT_TRUE(board->BarsInOrder().empty());
    EXPECT_EQ(scene->FindByName("Bar_A"), nullptr) << "no stray object";
    EXPECT_EQ(scene->FindByName("Bar_0"), nullptr);
    EXPECT_EQ(LogsContaining("Level not loaded: bars \"A\" and \"B\" overlap at (0, 0)"), 1u);
}

TEST_F(BoardTest, BarsAreTintedSoNeighboursDiffer) {
    LoadFirst();
    // A bar without a visual reads as clear, which the check for white on the red bar would catch.
    auto bodyColour = [](const Bar& bar) {
        const engine::Image* body =
            bar.visual ? bar.visual->Find("Body")->GetComponent<engine::Image>() : nullptr;
        return body ? body->color : engine::Color::Clear();
    };
    EXPECT_NE(bodyColour(*BarOf("A")), bodyColour(*BarOf("B")));
    // The red bar keeps its own red picture (no tint) and a white arrow.
    const engine::SceneObject* mark = board->redBar->visual->Find("Body/Mark");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->GetComponent<engine::Image>()->color, engine::Color::White());
    EXPECT_EQ(bodyColour(*board->redBar), engine::Color::White());
    const auto* grid = board->boardBackground->GetComponent<BoardGrid>();
    ASSERT_NE(grid, nullptr);
    // The grid behind the bars has to be drawn with the same side and cell size the bars are
    // placed by.
    EXPECT_EQ(grid->side, 6);
    EXPECT_EQ(grid->cell, 96.0f);
}

TEST_F(BoardTest, ADraggedBarLiftsAndSettlesWithAShortEase) {
    LoadFirst();
    Bar& b = *BarOf("B");
    const Vec2 from = CentreOf(b);
    engine::Input::PushPointer({engine::PointerAction::Down, from, 0});
    Tick();
    // B's centre goes from 288 to 418, and 418 / 96 - 1 = 3.35, so the release will pick cell 3
    // with its centre at 384.
    engine::Input::PushPointer({engine::PointerAction::Move, from + Vec2{0, 130}, 0});
    Tick();
    Seconds(0.1);
    // 3% larger by size, not by scale (nine-sliced pictures stay whole).
    EXPECT_NEAR(b.visual->Rect().size().y, 192 * Bar::LIFT_SCALE, 1e-3);
    EXPECT_EQ(b.visual->Rect().localScale(), Vec2(1, 1));
    EXPECT_NEAR(b.liftShadow->color.a, 1.0f, 1e-4);
    engine::Input::PushPointer({engine::PointerAction::Up, from + Vec2{0, 130}, 0});
    Tick();
    // The rules' cell and the rect at once; only the looks ease the last 34 units.
    EXPECT_EQ(b.pos, Vec2(4, 3));
    EXPECT_EQ(b.Rect().localPosition(), Vec2(432, 384));
    // The visual starts off its resting place, towards where it was let go, and eases to zero
    // while the bar itself already rests.
    EXPECT_GT(b.visual->Rect().anchoredPosition().y, 0.0f);
    Seconds(0.15);
    EXPECT_EQ(b.visual->Rect().anchoredPosition(), Vec2(0, 0));
    EXPECT_NEAR(b.visual->Rect().size().y, 192, 1e-3);
    EXPECT_NEAR(b.liftShadow->color.a, 0.0f, 1e-4);
}

}  // namespace
}  // namespace boardtest
