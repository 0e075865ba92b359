/*
 * Redraws the board's grid and bar colours whenever the BarRegion on the same object announces a
 * loaded level. The subscription made in Awake is undone in OnDestroy, and without a BarRegion
 * nothing is drawn.
 */
#include "puzzle/BoardLook.h"

#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "puzzle/Bar.h"
#include "puzzle/BarLook.h"
#include "puzzle/BarRegion.h"
#include "puzzle/BoardGrid.h"

void BoardLook::Awake() {
    board_ = Object().GetComponent<BarRegion>();
    if (board_) board_->LevelLoaded.Add<&BoardLook::OnLevelLoaded>(this);
}

void BoardLook::OnDestroy() {
    if (board_) board_->LevelLoaded.Remove<&BoardLook::OnLevelLoaded>(this);
    board_ = nullptr;
}

void BoardLook::Refresh() {
    if (!board_) return;
    LayGrid(board_->matrixSize(), static_cast<float>(board_->barSize()));
    std::vector<const BarState*> states;
    for (const Bar* bar : board_->BarsInOrder()) states.push_back(bar);
    // Hues are matched to bars by index, so the states must be collected in the same BarsInOrder
    // sequence that the painting loop reads.
    const std::vector<int> hues = BarLook::AssignHues(states);
    for (std::size_t i = 0; i < hues.size(); ++i) BarLook::Paint(*board_->BarsInOrder()[i], hues[i]);
}

void BoardLook::LayGrid(int side, float cell) {
    engine::SceneObject* background = board_->boardBackground;
    if (!background) return;
    auto* grid = background->GetComponent<BoardGrid>();
    // The grid component is added once and reused by later levels, which only change its side and
    // cell.
    if (!grid) {
        grid = background->AddComponent<BoardGrid>();
        grid->sprite = engine::Sprite::Load("Sprites/Board/board_cell");
    }
    grid->side = side;
    grid->cell = cell;
}
