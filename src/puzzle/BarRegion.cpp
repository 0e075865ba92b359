#include "puzzle/BarRegion.h"

#include <exception>
#include <string>

#include "audio/SoundManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/anim/Tween.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "flow/GameEvents.h"
#include "flow/GameManager.h"
#include "flow/ScreenshotMaker.h"
#include "flow/Sound.h"
#include "progress/LevelGroup.h"
#include "progress/Scores.h"
#include "progress/screens/LevelClearManager.h"
#include "puzzle/Bar.h"
#include "puzzle/LevelLayout.h"
#include "puzzle/Timer.h"
#include "puzzle/levelfile/GameState.h"
#include "puzzle/levelfile/GameUtils.h"
#include "puzzle/levelfile/LevelFormatError.h"
#include "services/Utilities.h"

using engine::Vec2;
using UITemplate::GameManager;
using State = UITemplate::GameState;

BarRegion::BarRegion() {
    WantsLateUpdate();
}

// Bars, rules and flags take their defaults instead of being copied, so the copy holds no pointer
// into the other board's bars, and its subscribed_ stays false until its own Awake.
BarRegion::BarRegion(const BarRegion& other)
    : engine::Cloneable<BarRegion>(other),
      barPrefab(other.barPrefab),
      redBarPrefab(other.redBarPrefab),
      moveText(other.moveText),
      bestMoveText(other.bestMoveText),
      boardBackground(other.boardBackground),
      exitGate(other.exitGate),
      _parentTransform(other._parentTransform) {
    WantsLateUpdate();
}

void BarRegion::Awake() {
    UITemplate::GameEvents::OnRestartAction.Add<&BarRegion::OnRestart>(this);
    UITemplate::GameEvents::OnNextLevelAction.Add<&BarRegion::OnNextLevel>(this);
    UITemplate::GameEvents::OnSkipAction.Add<&BarRegion::OnSkip>(this);
    GameManager::OnGameStateChanged.Add<&BarRegion::OnGameStateChanged>(this);
    UITemplate::GameEvents::OnHintAction.Add<&BarRegion::Undo>(this);
    subscribed_ = true;
    instance = this;
    // True fits at once, so Scale is already set before the first level loads.
    ScaleGameField(true);
}

void BarRegion::OnDestroy() {
    // Handlers are removed only if Awake added them; a board destroyed before waking has none.
    if (subscribed_) {
        UITemplate::GameEvents::OnRestartAction.Remove<&BarRegion::OnRestart>(this);
        UITemplate::GameEvents::OnNextLevelAction.Remove<&BarRegion::OnNextLevel>(this);
        UITemplate::GameEvents::OnSkipAction.Remove<&BarRegion::OnSkip>(this);
        GameManager::OnGameStateChanged.Remove<&BarRegion::OnGameStateChanged>(this);
        UITemplate::GameEvents::OnHintAction.Remove<&BarRegion::Undo>(this);
        subscribed_ = false;
    }
    // Another board may have woken since and taken over instance; that pointer must stay.
    if (instance == this) instance = nullptr;
}

// A resumed win waits the whole END_LEVEL_DELAY again, not just the part that was left.
void BarRegion::OnEnable() {
    UITemplate::ScreenshotMaker::BeforeScreenshot.Add<&BarRegion::OnBeforeScreenshot>(this);
    // Routines stop while the screen is hidden; a win or hand-over left waiting resumes.
    if (winPending_ && !ended_ && !winTimer_.Running())
        winTimer_ = Timer::Schedule(*this, END_LEVEL_DELAY, [this] { ShowEndLevel(); });
    if (handOverPending_ && !handOverRoutine_.Running()) handOverRoutine_ = StartRoutine(RetryHandOver());
}

void BarRegion::OnDisable() {
    UITemplate::ScreenshotMaker::BeforeScreenshot.Remove<&BarRegion::OnBeforeScreenshot>(this);
}

void BarRegion::Start() {
    StartRoutine(FirstLoad());
}

engine::Routine BarRegion::FirstLoad() {
    // LoadLevel raises loads_ before it can fail, so a load that failed during the wait also
    // counts and is not repeated here.
    const int before = loads_;
    co_await engine::WaitForSecondsRealtime{FIRST_LOAD_DELAY};
    // Entering GamePlay may have loaded the level meanwhile; loading again would throw
    // away a move made since.
    if (loads_ == before) LoadLevel();
}

void BarRegion::LateUpdate() {
    // Follow the holder when the window (and so the canvas) changes size.
    if (_parentTransform && _parentTransform->Rect().rect().width != fittedWidth_) Fit();
    // The attempt's clock: game time on the board itself, not under the pause card nor
    // while the window is put aside (under an advert the board keeps its state), and
    // stopped by the winning drop.
    if (!winPending_ && !ended_ && !order_.empty() && GameManager::GetGameState() == State::GamePlay &&
        !engine::Application::IsPaused())
        playSeconds_ += engine::Time::deltaTime;
}

void BarRegion::ScaleGameField(bool firstTime) {
    if (firstTime) {
        Fit();
        return;
    }
    // An inactive board starts no routine; LateUpdate notices a changed width once the board runs
    // again.
    if (IsActiveAndEnabled()) StartRoutine(Refit());
}

engine::Routine BarRegion::Refit() {
    co_await engine::WaitForSecondsRealtime{REFIT_DELAY};
    Fit();
}

void BarRegion::Fit() {
    if (!_parentTransform) return;
    engine::RectTransform& holder = _parentTransform->Rect();
    const float w = holder.rect().width;
    fittedWidth_ = w;
    // Keep the board area square: through its layout element when a layout places it,
    // else directly where the holder's height is its own to set.
    if (auto* layout = _parentTransform->GetComponent<engine::LayoutElement>()) {
        layout->preferredWidth = w;
        layout->preferredHeight = w;
    } else if (holder.anchorMin().y == holder.anchorMax().y && holder.rect().height != w) {
        holder.SetSize({w, w});
    }
    // A holder 345 wide gives Scale 0.5, which shows the 580-unit board 290 wide.
    Scale = w / REFERENCE_WIDTH;
    // The scale goes on the parent, so bar positions, cell sizes and the win slide keep working in
    // unscaled board units.
    if (engine::SceneObject* frame = Object().Parent()) frame->Rect().SetLocalScale({Scale, Scale});
}

void BarRegion::OnBeforeScreenshot(int, int) {
    ScaleGameField(false);
}

// The scene objects own the bars, while listBars, order_ and redBar merely point at them, so all
// three must be emptied together. Destroying at once, not later, means the old bars are gone
// before LoadLevel spawns new ones.
void BarRegion::ClearBars() {
    for (auto& [cell, bar] : listBars) engine::SceneObject::DestroyImmediate(&bar->Object());
    listBars.clear();
    order_.clear();
    redBar = nullptr;
}

void BarRegion::LoadLevel() {
    // Stops the old win timer first; left running, it would end the new attempt half a second into
    // it.
    CancelWin();
    ended_ = false;
    handOverPending_ = false;
    if (handOverRoutine_.Running()) StopRoutine(handOverRoutine_);
    ++loads_;
    playSeconds_ = 0;

    // The undo history points at the bars, so the rules are cleared before the bars are destroyed.
    rules_.Clear();
    ClearBars();

    UITemplate::GameScores& scores = UITemplate::Scores::Instance();
    const int level = scores.CurrentLevelIndex;
    try {
        // The group index counts from 0 and the world from 1: group index 0 loads world 1.
        LoadJsonLevel(scores.CurrentLevelGroupIndex + 1, level);
    } catch (const std::exception& e) {
        // The board stays empty; the labels keep what they showed.
        engine::Log::Info(std::string("Level not loaded: ") + e.what());
        // Leaving here also skips LevelLoaded. The layout and template checks in LoadJsonLevel
        // come before its first spawn, so a level they turn down leaves no bars behind.
        return;
    }

    // -1 stands for no best and hides the label's parent. A failed lookup leaves it at -1, and the
    // level is still played.
    int best = -1;
    try {
        best = scores.CurrentLevelGroup().GetBestMove(level, -1);
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("No best moves shown: ") + e.what());
    }
    if (bestMoveText) {
        if (engine::SceneObject* holder = bestMoveText->Object().Parent()) holder->SetActive(best != -1);
        bestMoveText->SetText(std::to_string(best));
    }
    RefreshMoveText();

    if (redBar && exitGate) {
        engine::RectTransform& gate = exitGate->Rect();
        // Anchors go first because position and size are measured from them. With both at the
        // lower-left corner, the gate's y can be taken straight from the red bar's, and the size
        // delta is the full size: a red bar 96 high gives a gate 112 high.
        gate.SetAnchors({0, 0}, {0, 0});
        gate.SetAnchoredPosition({EXIT_GATE_X, redBar->Rect().anchoredPosition().y});
        gate.SetSizeDelta({gate.rect().width, redBar->Rect().rect().height + EXIT_GATE_EXTRA_HEIGHT});
    } else if (!redBar) {
        engine::Log::Info("Level has no red bar (key 0): it cannot be won");
    }
    // Background, then gate, at the bottom; the red bar on top. (Moving the background
    // to the end, above the bars, would hide them under the grid.)
    if (boardBackground) boardBackground->SetAsFirstSibling();
    if (exitGate) exitGate->SetSiblingIndex(boardBackground ? 1 : 0);
    if (redBar) redBar->Object().SetAsLastSibling();
    // Raised last, so that handlers find the bars placed, redBar set and the drawing order
    // settled.
    LevelLoaded.Raise();
}

void BarRegion::LoadJsonLevel(int world, int level) {
    GameState::LoadedLevelNode = GameUtils::LoadLevelJson(world, level);
    const LevelLayout layout = LevelLayout::Read(GameState::LoadedLevelNode);
    rules_.Reset(layout.matrixSize, layout.designMove);
    // A 6 x 6 board gets cells of 580 / 6 = 96 units; the six cover 576, and the remaining 4 units
    // lie beyond the last column and the top row.
    barSize_ = BOARD_UNITS / layout.matrixSize;
    if (!barPrefab || !redBarPrefab) throw LevelFormatError("the board has no bar templates");

    for (const BarState& state : layout.bars) {
        const bool red = state.isRedBar;
        Bar* bar = SpawnABar(red ? *redBarPrefab : *barPrefab, static_cast<int>(state.pos.x),
                             static_cast<int>(state.pos.y), state.sizeH, state.sizeV, barSize_);
        // A template without a Bar costs only this bar; the rest of the level still loads.
        if (!bar) continue;
        bar->key = state.key;
        bar->Object().SetName("Bar_" + state.key);
        if (red) {
            redBar = bar;
            rules_.SetRedBar(*bar);
        }
    }
    // Limits depend on where the other bars stand, so they are worked out once, after the last bar
    // is in place.
    UpdateBarLimit();
}

// Copies a template under the board and registers the bar in listBars, order_ and rules_. Size,
// cell width and start cell are filled in before UpdateLocalPosition and AddBar, so both see the
// final values. The key and the red mark are left to LoadJsonLevel.
Bar* BarRegion::SpawnABar(const engine::SceneObject& prefab, int barX, int barY, int sizeH, int sizeV,
                          int cellSize) {
    engine::SceneObject* object = engine::SceneObject::Instantiate(prefab, &Object());
    Bar* bar = object->GetComponent<Bar>();
    if (!bar) {
        engine::Log::Info("Bar template '" + prefab.Name() + "' has no Bar; bar left out");
        engine::SceneObject::DestroyImmediate(object);
        return nullptr;
    }
    const Vec2 cell{static_cast<float>(barX), static_cast<float>(barY)};
    bar->SetSize(sizeH, sizeV);
    bar->barSize = static_cast<float>(cellSize);
    bar->isRedBar = false;
    bar->UpdateSprite();
    object->Rect().SetLocalScale({1, 1});
    bar->pos = cell;
    // Needs no matching Remove: the event belongs to the bar and goes when ClearBars destroys it.
    bar->onMoveBar.Add<&BarRegion::OnMoveBar>(this);
    bar->UpdateLocalPosition();
    listBars.emplace(cell, bar);
    order_.push_back(bar);
    rules_.AddBar(*bar);
    return bar;
}

// Searches in level order, so if two bars shared a key the earlier one would be returned.
Bar* BarRegion::FindBar(std::string_view key) const {
    for (Bar* bar : order_)
        if (bar->key == key) return bar;
    return nullptr;
}

void BarRegion::UpdateBarLimit() {
    rules_.UpdateBarLimit();
}

void BarRegion::RefreshMoveText() {
    if (moveText) moveText->SetText(rules_.MoveText());
}

void BarRegion::OnMoveBar(Bar& bar, Vec2 cell) {
    const BoardRules::DropResult drop = rules_.Drop(bar, cell);
    // A drop that changes nothing leaves the counter alone and cannot start a win.
    if (!drop.moved) return;
    RefreshMoveText();
    if (drop.won) OnWinningMove();
}

void BarRegion::OnWinningMove() {
    // Comes before the check below, so a bar dropped again during the slide still leaves the
    // board.
    StartWinSlide();
    if (winPending_ || ended_) return;  // won already: slide out again, record once
    winPending_ = true;
    // Undo compares against this count. If the win came at 12 steps, going back to 11 cancels it,
    // while a further move and its undo (13, then 12) do not.
    winSteps_ = rules_.MovingSteps().size();
    if (const Sound* clips = Sound::Instance) UITemplate::SoundManager::Play(clips->EndLevel, 1.0f, false);
    winTimer_ = Timer::Schedule(*this, END_LEVEL_DELAY, [this] { ShowEndLevel(); });
}

void BarRegion::StartWinSlide() {
    if (!redBar || !exitGate) return;
    engine::SceneObject& red = redBar->Object();
    // The tween below moves by an offset, so an older one still running would add its own motion
    // to it.
    engine::Tween::Kill(red);
    // In the board's own units, the units the tween moves in (the canvas units at
    // the reference size).
    const float dx =
        exitGate->Rect().localPosition().x - red.Rect().localPosition().x + 2.0f * redBar->barSize;
    // The offset is taken from where the bar is now, so the end point is the same from any start:
    // two cells past the gate. With the gate at 575, the bar at 384 and 96-unit cells, dx is 575 -
    // 384 + 192 = 383, ending at 767.
    engine::Tween::MoveBy(red, {dx, 0}, WIN_SLIDE_SPEED).SetEase(engine::Ease::OutQuad);
}

void BarRegion::CancelWin() {
    // Cleared even when no timer runs, because a hidden board has a stopped timer and OnEnable
    // would otherwise start the win again.
    winPending_ = false;
    if (winTimer_.Running()) StopRoutine(winTimer_);
    winTimer_ = {};
}

void BarRegion::Undo() {
    const std::optional<StackItem> item = rules_.Undo();
    if (!item) return;
    // Every bar the board stacks is one of its Bars.
    Bar* bar = static_cast<Bar*>(item->bar);
    if (!bar) return;
    engine::Tween::Kill(bar->Object());
    // Read before UpdateLocalPosition moves the bar; afterwards the place where it was drawn,
    // which Settle needs, would be lost. The tween is killed first so that it cannot pull the bar
    // away again, and that includes a win slide.
    const Vec2 drawn = bar->Rect().anchoredPosition();
    bar->UpdateLocalPosition();
    bar->Settle(drawn);
    RefreshMoveText();
    // Taking back the winning move calls the win off.
    if (winPending_ && rules_.MovingSteps().size() < winSteps_) CancelWin();
}

void BarRegion::ShowEndLevel() {
    if (ended_) return;
    // Set before recording, so a second call cannot store the result twice.
    ended_ = true;
    winPending_ = false;
    const int stars = rules_.Stars();
    UITemplate::GameScores& scores = UITemplate::Scores::Instance();
    State target = State::LevelClear;
    try {
        UITemplate::LevelGroup& group = scores.CurrentLevelGroup();
        group.SetLevelCompleted(scores.CurrentLevelIndex, playSeconds_, stars, rules_.MoveCount());
        // The last level of a group leads to the end screen: level 50 with a TotalLevel of 50
        // gives EndGame, level 49 keeps LevelClear. If the group cannot be read, LevelClear stands
        // and the player still gets off the board.
        if (scores.CurrentLevelIndex >= group.TotalLevel) target = State::EndGame;
        scores.UpdateStarLevel();
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("Level result not recorded: ") + e.what());
    }
    // Both counts are stored before HandOver, so they are in place when the state changes.
    UITemplate::LevelClearManager::Move = rules_.MoveCount();
    UITemplate::LevelClearManager::DesignMove = rules_.DesignMove();
    HandOver(target);
}

void BarRegion::HandOver(State target) {
    GameManager::SetGameState(target);
    // Reading the state back is how a refusal is noticed.
    if (GameManager::GetGameState() == target) return;
    // Refused while a screen swap holds the lock: try again until it takes, as long as
    // the player is still on (or paused over) this board.
    handOverPending_ = true;
    handOverTarget_ = target;
    // An inactive board only keeps the flag and target; OnEnable starts the routine later.
    if (IsActiveAndEnabled() && !handOverRoutine_.Running()) handOverRoutine_ = StartRoutine(RetryHandOver());
}

engine::Routine BarRegion::RetryHandOver() {
    while (handOverPending_) {
        const State now = GameManager::GetGameState();
        // Ends when the target is reached or the player has gone to some other screen, which must
        // not be pulled away.
        if (now == handOverTarget_ || (now != State::GamePlay && now != State::Pause)) break;
        // While paused the loop only waits, so the end screen does not replace the pause card.
        if (now == State::GamePlay && !GameManager::GetBlockChangeGameState())
            GameManager::SetGameState(handOverTarget_);
        if (GameManager::GetGameState() == handOverTarget_) break;
        co_await engine::NextFrame{};
    }
    handOverPending_ = false;
}

void BarRegion::OnRestart() {
    LoadLevel();
}

// Does not load by itself: the change from LevelClear to GamePlay makes OnGameStateChanged call
// LoadLevel, which reads the index, so the index must go up first.
void BarRegion::OnNextLevel() {
    UITemplate::Scores::Instance().CurrentLevelIndex += 1;
    GameManager::SetGameState(State::GamePlay);
}

void BarRegion::OnSkip() {
    UITemplate::GameScores& scores = UITemplate::Scores::Instance();
    const int price = UITemplate::Utilities::AppInfo().NumCoinForSkipGame;
    if (scores.Coin() < price) {
        engine::Log::Info("Skip refused: " + std::to_string(scores.Coin()) + " coins, " +
                          std::to_string(price) + " needed");
        return;
    }
    State target = State::GamePlay;
    try {
        UITemplate::LevelGroup& group = scores.CurrentLevelGroup();
        const int level = scores.CurrentLevelIndex;
        // The mark only moves forward: with 7 completed, skipping level 3 leaves 7 and skipping
        // level 8 makes it 8.
        if (level >= group.CompletedLevel()) group.SetCompletedLevel(level);
        if (level >= group.TotalLevel) target = State::EndGame;
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("Skip refused: ") + e.what());
        return;
    }
    // Paid only after the group was read and updated, so a skip refused above costs nothing.
    scores.SetCoin(scores.Coin() - price);
    CancelWin();
    ended_ = true;  // this attempt records nothing more
    if (target == State::GamePlay) {
        scores.CurrentLevelIndex += 1;
        // Loaded directly because a skip made during GamePlay causes no state change to trigger
        // it. This clears ended_ for the new attempt, and HandOver then returns at once if the
        // state is already GamePlay.
        LoadLevel();
    }
    HandOver(target);
}

void BarRegion::OnGameStateChanged(State lastState, State newState) {
    if (newState == State::GamePlay && (lastState == State::LevelClear || lastState == State::Levels))
        LoadLevel();
}
