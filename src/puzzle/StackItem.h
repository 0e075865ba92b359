#pragma once
#include "engine/Vec2.h"

struct BarState;

// One counted move of the undo history: which bar moved and by how many cells (new
// position - old position; one component is zero).
struct StackItem {
    BarState* bar = nullptr;
    engine::Vec2 moveAmount{};
};
