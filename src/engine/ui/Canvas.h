#pragma once
#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {

// Marks a top-level UI tree. Top-level objects draw in sibling order, except that those
// with a Canvas are ordered by `sortingOrder` first (lower below; objects without a Canvas
// count as 0; ties keep sibling order), so an overlay canvas can stay on top.
class Canvas : public Cloneable<Canvas> {
public:
    int sortingOrder = 0;
};

}  // namespace engine
