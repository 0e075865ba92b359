/*
 * Waits one frame after Start, then takes the larger of own size and cell size on each axis.
 */
#include "flow/MakeGridFlexibleAgain.h"

#include <algorithm>

#include "engine/RectTransform.h"
#include "engine/ui/GridLayoutGroup.h"

namespace UITemplate {

void MakeGridFlexibleAgain::Start() {
    StartRoutine(Fix());
}

engine::Routine MakeGridFlexibleAgain::Fix() {
    co_await engine::NextFrame{};
    if (!_gridLayoutGroup) co_return;
    const engine::Vec2 own = Rect().sizeDelta();
    const engine::Vec2 cell = _gridLayoutGroup->cellSize;
    // An own size of 300 by 80 and a cell of 200 by 100 give 300 by 100.
    _gridLayoutGroup->cellSize = {std::max(own.x, cell.x), std::max(own.y, cell.y)};
}

}  // namespace UITemplate
