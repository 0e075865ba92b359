#include "puzzle/BoardLook.h"

#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "puzzle/Bar.h"
#include "puzzle/BarLook.h"
#include "puzzle/BarRegion.h"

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
    const std::vector<int> hues = BarLook::AssignHues(states);
    for (std::size_t i = 0; i < hues.size(); ++i) BarLook::Paint(*board_->BarsInOrder()[i], hues[i]);
}

void BoardLook::LayGrid(int side, float cell) {
    engine::SceneObject* grid = board_->boardBackground;
    if (!grid || (side == gridSide_ && cell == gridCell_)) return;
    while (grid->ChildCount() > 0) engine::SceneObject::DestroyImmediate(grid->Child(grid->ChildCount() - 1));
    gridSide_ = side;
    gridCell_ = cell;
    const auto sprite = engine::Sprite::Load("Sprites/Board/board_cell");
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            engine::SceneObject* c = engine::SceneObject::Create("Cell", grid);
            c->Rect().Place({0, 0}, {cell, cell}, {cell * (static_cast<float>(x) + 0.5f), cell * (static_cast<float>(y) + 0.5f)});
            auto* image = c->AddComponent<engine::Image>();
            image->sprite = sprite;
            // Without the picture (no image loader), a faint square in its place.
            if (!sprite) image->color = engine::Color(1, 1, 1, 0.05f);
            image->raycastTarget = false;
        }
    }
}
