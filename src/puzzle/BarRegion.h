#pragma once
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "puzzle/BoardRules.h"
#include "puzzle/StackItem.h"
#include "shared/GameState.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine
class Bar;

// The puzzle board of the gameplay screen: loads the current level of the current
// package, spawns one Bar per bar of the level from the two templates, keeps the limits,
// the move counter and the undo history (BoardRules), and on a win slides the red bar out
// through the exit gate, records the result and hands over to the level-clear or
// end-game screen.
//
// Space: the board's own object has its pivot at its lower-left corner, the corner of
// cell (0, 0); one cell is barSize = 580 / matrixSize units (integer division). Its
// parent (the frame) is scaled by Scale = holder width / 690.
//
// Life: when created it subscribes to restart, next level, hint (Undo) and state changes,
// publishes `instance` and fits itself; 0.2 s of real time after its first frame it loads
// the level (unless a state change loaded it first). Entering GamePlay from Levels or
// LevelClear reloads; coming back from Pause keeps the attempt.
//
// The win slide blocks no input. A win is recorded once per attempt: a second win during
// the slide only slides the bar out again, taking back the winning move calls the win
// off, and a reload (restart, next level) drops a win that has not been shown yet.
class BarRegion : public engine::Cloneable<BarRegion> {
public:
    static constexpr int BOARD_UNITS = 580;
    static constexpr float REFERENCE_WIDTH = 690.0f;
    static constexpr float EXIT_GATE_X = 575.0f;
    static constexpr float EXIT_GATE_EXTRA_HEIGHT = 16.0f;
    static constexpr float WIN_SLIDE_SPEED = 800.0f;
    static constexpr float END_LEVEL_DELAY = 0.5f;   // game time
    static constexpr float FIRST_LOAD_DELAY = 0.2f;  // real time
    static constexpr float REFIT_DELAY = 0.2f;       // real time

    struct CellLess {
        bool operator()(engine::Vec2 a, engine::Vec2 b) const { return a.x != b.x ? a.x < b.x : a.y < b.y; }
    };

    BarRegion();
    // A copy keeps the authored set-up (templates, labels, rectangles, holder), no bars.
    BarRegion(const BarRegion& other);

    static inline BarRegion* instance = nullptr;
    static inline float Scale = 1.0f;

    // Authored set-up.
    std::shared_ptr<const engine::SceneObject> barPrefab;
    std::shared_ptr<const engine::SceneObject> redBarPrefab;
    engine::Ref<engine::Text> moveText;
    engine::Ref<engine::Text> bestMoveText;  // its parent is shown only when a best exists
    engine::Ref<engine::SceneObject> boardBackground;
    engine::Ref<engine::SceneObject> exitGate;
    engine::Ref<engine::SceneObject> _parentTransform;  // the holder whose width sets Scale

    // Every bar of the level, by the cell it started on.
    std::map<engine::Vec2, Bar*, CellLess> listBars;
    Bar* redBar = nullptr;

    int moveCount() const { return rules_.MoveCount(); }
    int designMove() const { return rules_.DesignMove(); }
    int matrixSize() const { return rules_.MatrixSize(); }
    int barSize() const { return barSize_; }
    const std::vector<StackItem>& movingSteps() const { return rules_.MovingSteps(); }
    const BoardRules& Rules() const { return rules_; }

    // Raised after every load that spawned the level (looks and keyboard refresh).
    engine::Event<> LevelLoaded;

    void LoadLevel();
    // Reads the level through LevelLayout (which throws LevelFormatError for a level that
    // cannot be played) and spawns its bars.
    void LoadJsonLevel(int world, int level);
    Bar* SpawnABar(const engine::SceneObject& prefab, int barX, int barY, int sizeH, int sizeV, int cellSize);
    void UpdateBarLimit();
    // Each spawned bar's onMoveBar: the drop goes through BoardRules::Drop (the one way a
    // move is applied), then the counter shows it and a winning move starts the win.
    void OnMoveBar(Bar& bar, engine::Vec2 cell);
    void Undo();
    void ShowEndLevel();
    void ScaleGameField(bool firstTime);

    void OnRestart();
    void OnNextLevel();
    // The skip signal: with at least NumCoinForSkipGame coins (the app settings), takes them and opens the
    // next level (the end of the package after its last). The skipped level counts as completed, so the next
    // one is open to play, but earns no stars and no best; it can be played again later. Without the coins
    // nothing happens.
    void OnSkip();
    void OnGameStateChanged(UITemplate::GameState lastState, UITemplate::GameState newState);
    void OnBeforeScreenshot(int width, int height);

    // The bar of that key, or nullptr.
    Bar* FindBar(std::string_view key) const;
    // Bars in level order (as spawned).
    const std::vector<Bar*>& BarsInOrder() const { return order_; }
    // Between a winning drop and the end of the level.
    bool WinPending() const { return winPending_; }
    // The result of this attempt has been recorded.
    bool Ended() const { return ended_; }
    // Game time spent on this attempt, from its load to the winning drop; time under the
    // pause card does not count. Recorded with the win.
    float PlaySeconds() const { return playSeconds_; }
    // Loads done so far (tests and tools).
    int LoadCount() const { return loads_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ClearBars();
    void OnWinningMove();
    void StartWinSlide();
    void CancelWin();
    void HandOver(UITemplate::GameState target);
    void Fit();
    void RefreshMoveText();
    engine::Routine FirstLoad();
    engine::Routine Refit();
    engine::Routine RetryHandOver();

    BoardRules rules_;
    int barSize_ = BOARD_UNITS / 6;
    std::vector<Bar*> order_;
    bool subscribed_ = false;
    bool winPending_ = false;
    std::size_t winSteps_ = 0;  // undo steps when the level was won
    bool ended_ = false;
    bool handOverPending_ = false;
    UITemplate::GameState handOverTarget_ = UITemplate::GameState::LevelClear;
    int loads_ = 0;
    float playSeconds_ = 0;
    float fittedWidth_ = -1.0f;
    engine::RoutineHandle winTimer_;
    engine::RoutineHandle handOverRoutine_;
};
