#pragma once
#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {
class Sprite;
}

// The faint grid of inset cells under the bars: side x side copies of one picture, each
// `cell` units square from the rect's lower-left corner, drawn by one graphic (a grid of
// 121 cells costs one object, not 121). Without the picture, faint squares.
class BoardGrid : public engine::Cloneable<BoardGrid, engine::Graphic> {
public:
    BoardGrid();

    std::shared_ptr<engine::Sprite> sprite;
    int side = 0;
    float cell = 0.0f;

    void Populate(engine::DrawList& list, float alpha) override;
    bool Raycast(engine::Vec2) const override { return false; }
};
