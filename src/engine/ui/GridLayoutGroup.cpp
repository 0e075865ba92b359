/*
 * Sizes and places children in equal cells. Sizes reports how much room the grid wants on an axis,
 * while ApplyLayout takes the counts from CellCounts, trims them to the cells in use, aligns that
 * block and places the children in it. Both refill children_ first. A flexible grid derives its
 * height from the current width, so the width has to be settled before the height is asked for.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"

namespace engine {
namespace {
// Rounds up: 7 children in lines of 3 give (7 + 2) / 3 = 3 lines. Zero children give 0.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : a;
}
}  // namespace

int GridLayoutGroup::FittingCount(int axis) const {
    const float size = RectSize(axis);
    const float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
    const float cell = axis == 0 ? cellSize.x : cellSize.y;
    const float gap = axis == 0 ? spacing.x : spacing.y;
    if (cell + gap <= 0) return 1;
    // n cells need n * cell + (n - 1) * gap, hence the extra gap in the dividend. A width of 320
    // without padding, cells of 100 and gaps of 10 give 330 / 110 = 3. The 0.001 keeps a rounding
    // error from turning an exact fit into one cell fewer.
    return std::max(1, static_cast<int>(std::floor((size - pad + gap + 0.001f) / (cell + gap))));
}

LayoutSizes GridLayoutGroup::Sizes(int axis) {
    LayoutUtility::LayoutChildren(Object(), children_);
    const int n = static_cast<int>(children_.size());
    const int count = std::max(1, constraintCount);
    int minCells = 1, prefCells = 1;
    if (axis == 0) {
        if (constraint == Constraint::FixedColumnCount)
            minCells = prefCells = count;
        else if (constraint == Constraint::FixedRowCount)
            minCells = prefCells = CeilDiv(n, count);
        else
            prefCells = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n)))));
    } else {
        // Height has no slack between min and preferred, since the column count settles the number
        // of rows.
        if (constraint == Constraint::FixedColumnCount)
            minCells = CeilDiv(n, count);
        else if (constraint == Constraint::FixedRowCount)
            minCells = count;
        else
            minCells = CeilDiv(n, FittingCount(0));
        prefCells = minCells;
    }
    const float cell = axis == 0 ? cellSize.x : cellSize.y;
    const float gap = axis == 0 ? spacing.x : spacing.y;
    const float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
    auto extent = [&](int cells) { return pad + cell * cells + gap * std::max(0, cells - 1); };
    LayoutSizes s;
    s.min = extent(minCells);
    s.preferred = std::max(s.min, extent(prefCells));
    return s;
}

void GridLayoutGroup::CellCounts(int& columns, int& rows) {
    LayoutUtility::LayoutChildren(Object(), children_);
    const int n = static_cast<int>(children_.size());
    const int count = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        columns = count;
        rows = CeilDiv(n, columns);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
        columns = CeilDiv(n, rows);
    } else {
        // These are the cells that fit, whatever the number of children; ApplyLayout clamps them
        // to what is used.
        columns = FittingCount(0);
        rows = FittingCount(1);
    }
}

void GridLayoutGroup::ApplyLayout() {
    int columns = 1, rows = 1;
    CellCounts(columns, rows);
    const std::vector<SceneObject*> children = children_;
    const int n = static_cast<int>(children.size());
    // Also keeps the clamps below valid, as their upper bound must not fall under 1.
    if (n == 0) return;
    const bool horizontal = startAxis == Axis::Horizontal;
    const int perLine = std::max(1, horizontal ? columns : rows);
    int usedX, usedY;
    // Counts only the lines really filled. Five children with a fixed row count of 4, filled
    // horizontally, get 2 columns and so 3 rows, and the block is aligned as 3 rows, not 4.
    if (horizontal) {
        usedX = std::clamp(columns, 1, n);
        usedY = std::clamp(rows, 1, CeilDiv(n, perLine));
        if (constraint != Constraint::Flexible) usedY = CeilDiv(n, perLine);
    } else {
        usedY = std::clamp(rows, 1, n);
        usedX = std::clamp(columns, 1, CeilDiv(n, perLine));
        if (constraint != Constraint::Flexible) usedX = CeilDiv(n, perLine);
    }
    const float requiredX = usedX * cellSize.x + (usedX - 1) * spacing.x;
    const float requiredY = usedY * cellSize.y + (usedY - 1) * spacing.y;
    const float startX = StartOffset(0, requiredX);
    const float startY = StartOffset(1, requiredY);
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // With 3 per line, child 5 lands at column 2, row 1 when filling by rows, and at column 1,
        // row 2 when filling by columns. The start corner then mirrors the index within the used
        // block.
        int x = horizontal ? i % perLine : i / perLine;
        int y = horizontal ? i / perLine : i % perLine;
        if (fromRight) x = usedX - 1 - x;
        if (fromBottom) y = usedY - 1 - y;
        LayoutUtility::SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 0,
                                         startX + (cellSize.x + spacing.x) * x, cellSize.x);
        LayoutUtility::SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 1,
                                         startY + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

}  // namespace engine
