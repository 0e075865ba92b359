#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in cells of one size, filled row by row (or column by column) from a start
// corner. The count along the fill direction is fixed by the constraint or, when
// flexible, is as many cells as fit the rect. The block of used cells is aligned by
// childAlignment inside the padded rect.
class GridLayoutGroup : public Cloneable<GridLayoutGroup, LayoutGroup> {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    LayoutSizes Sizes(int axis) override;
    void ApplyLayout() override;

    // Columns and rows the children take with the rect as it is now.
    void CellCounts(int& columns, int& rows);

private:
    int FittingCount(int axis) const;
};

}  // namespace engine
