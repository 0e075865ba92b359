/*
 * Tracks one attempt by changing bar positions in place and working out again how far each bar can
 * slide. Drop is the main path: it moves the bar, counts the move, refreshes the limits, then
 * stacks the step and tests for a win; Undo reverses that. Bars are held by pointer, so they must
 * stay alive until Clear or Reset.
 */
#include "puzzle/BoardRules.h"

#include <algorithm>

#include "progress/StarRule.h"

using engine::Vec2;

void BoardRules::Reset(int matrixSize, int designMove) {
    Clear();
    matrixSize_ = matrixSize;
    designMove_ = designMove;
}

void BoardRules::Clear() {
    bars_.clear();
    redBar_ = nullptr;
    moveCount_ = 0;
    movingSteps_.clear();
}

void BoardRules::AddBar(BarState& bar) {
    bars_.push_back(&bar);
    if (bar.isRedBar) redBar_ = &bar;
}

void BoardRules::SetRedBar(BarState& bar) {
    bar.isRedBar = true;
    redBar_ = &bar;
}

// Starts from the open board and narrows it by each other bar that covers this bar's row or
// column. On side 6, a horizontal bar at x 2 with a vertical bar at x 5 crossing its row gets hi
// 4; with size 2 its start can then reach 4 - 2 + 1 = 3.
Vec2 BoardRules::ComputeLimit(const BarState& p) const {
    const float side = static_cast<float>(matrixSize_);
    float lo = 0;
    float hi = side - 1;
    if (p.isHorizontal) {
        if (p.isRedBar) hi = side + static_cast<float>(RED_BAR_EXTRA_CELLS) - 1;
        for (const BarState* r : bars_) {
            if (r == &p) continue;
            if (r->isHorizontal) {
                // Rows are compared by exact float equality, so bars must rest on whole cells when
                // limits are computed.
                if (r->pos.y != p.pos.y) continue;
            } else if (!(r->pos.y <= p.pos.y && p.pos.y < r->pos.y + static_cast<float>(r->sizeV))) {
                continue;
            }
            const float width = r->isHorizontal ? static_cast<float>(r->sizeH) : 1.0f;
            if (r->pos.x < p.pos.x)
                lo = std::max(lo, r->pos.x + width);
            else
                hi = std::min(hi, r->pos.x - 1);
        }
    } else {
        for (const BarState* r : bars_) {
            if (r == &p) continue;
            if (r->isHorizontal) {
                if (!(r->pos.x <= p.pos.x && p.pos.x < r->pos.x + static_cast<float>(r->sizeH))) continue;
            } else if (r->pos.x != p.pos.x) {
                continue;
            }
            const float height = r->isHorizontal ? 1.0f : static_cast<float>(r->sizeV);
            if (r->pos.y < p.pos.y)
                lo = std::max(lo, r->pos.y + height);
            else
                hi = std::min(hi, r->pos.y - 1);
        }
    }
    return {lo, hi};
}

void BoardRules::UpdateBarLimit() {
    for (BarState* bar : bars_) bar->limit = ComputeLimit(*bar);
}

void BoardRules::OnMoveBar() {
    ++moveCount_;
    UpdateBarLimit();
}

// On side 6 a clear way gives the red bar hi 8, while a blocker at x 5 caps it at 4, so a hi of 5
// or more means nothing is ahead. The limit must already be refreshed, which is why Drop calls
// OnMoveBar first.
bool BoardRules::IsWinningMove(const BarState& bar, Vec2 amount) const {
    return amount.x >= 1 && &bar == redBar_ && redBar_->limit.y >= static_cast<float>(matrixSize_ - 1);
}

bool BoardRules::AddMovingStack(BarState& bar, Vec2 amount) {
    movingSteps_.push_back(StackItem{&bar, amount});
    return IsWinningMove(bar, amount);
}

std::optional<StackItem> BoardRules::Undo() {
    if (movingSteps_.empty()) return std::nullopt;
    const StackItem item = movingSteps_.back();
    movingSteps_.pop_back();
    // The stored amount is new minus old position, so subtracting it restores the old cell.
    item.bar->pos -= item.moveAmount;
    --moveCount_;
    UpdateBarLimit();
    return item;
}

BoardRules::DropResult BoardRules::Drop(BarState& bar, Vec2 newPos) {
    const Vec2 old = bar.pos;
    bar.pos = newPos;
    if (newPos == old) return {};
    OnMoveBar();
    return {true, AddMovingStack(bar, newPos - old)};
}

int BoardRules::Stars() const {
    return StarRule::Stars(designMove_, moveCount_);
}

std::string BoardRules::MoveText() const {
    return std::to_string(moveCount_) + "/" + std::to_string(designMove_);
}
