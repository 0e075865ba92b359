#pragma once
#include <optional>
#include <string>
#include <vector>

#include "puzzle/BarState.h"
#include "puzzle/StackItem.h"

// The board's rules as plain code, apart from any input or drawing: the bars of one
// attempt, their movement limits, the move counter, the undo history and the win test.
// It does not own the bars (the board's Bar components are BarStates); tests hand it
// plain records.
class BoardRules {
public:
    // Room the red bar has past the right edge: its high end may reach matrixSize + 2.
    static constexpr int RED_BAR_EXTRA_CELLS = 3;

    // Starts a new attempt on an empty side x side board.
    void Reset(int matrixSize, int designMove);
    // Adds a bar; the red bar is the one with isRedBar set (the last one added wins).
    void AddBar(BarState& bar);
    // Marks `bar` (already added) as the red bar.
    void SetRedBar(BarState& bar);
    void Clear();

    const std::vector<BarState*>& Bars() const { return bars_; }
    BarState* RedBar() const { return redBar_; }
    int MatrixSize() const { return matrixSize_; }
    int DesignMove() const { return designMove_; }
    int MoveCount() const { return moveCount_; }
    const std::vector<StackItem>& MovingSteps() const { return movingSteps_; }

    // (lo, hi) for `bar` against every other bar: lo is the lowest cell its low end may
    // take, hi the highest its high end may take, along its axis.
    engine::Vec2 ComputeLimit(const BarState& bar) const;
    void UpdateBarLimit();

    // A drop on a new cell: one more move, limits recomputed.
    void OnMoveBar();
    // Pushes the undo step; true when this move wins the level (the red bar moved right
    // and nothing is left between it and the right edge).
    bool AddMovingStack(BarState& bar, engine::Vec2 amount);
    bool IsWinningMove(const BarState& bar, engine::Vec2 amount) const;

    // Takes back the last move: the bar goes back, the counter goes down, limits are
    // recomputed. Nothing (and no change) when there is nothing to take back.
    std::optional<StackItem> Undo();

    // What a drop of `bar` on `newPos` does, as a bar reports it: nothing when the cell is
    // the same; else the move is counted and stacked. Returns whether it won.
    struct DropResult {
        bool moved = false;
        bool won = false;
    };
    DropResult Drop(BarState& bar, engine::Vec2 newPos);

    // Where `bar`'s low end may go along its axis: [lo, hi - size + 1].
    float LowestStart(const BarState& bar) const { return bar.limit.x; }
    float HighestStart(const BarState& bar) const {
        return bar.limit.y - static_cast<float>(bar.AxisSize()) + 1;
    }

    // Stars for the current count by the star rule.
    int Stars() const;
    // "moves/design", e.g. "3/12".
    std::string MoveText() const;

private:
    std::vector<BarState*> bars_;
    BarState* redBar_ = nullptr;
    int matrixSize_ = 6;
    int designMove_ = 0;
    int moveCount_ = 0;
    std::vector<StackItem> movingSteps_;
};
