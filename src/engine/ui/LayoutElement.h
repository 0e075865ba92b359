#pragma once
#include "engine/Component.h"

namespace engine {

// Overrides what a layout group reads of its object: a value of -1 leaves the one the
// object would give (its own layout group, a text's preferred size, else 0).
// ignoreLayout takes the object out of its parent's layout altogether.
class LayoutElement : public Cloneable<LayoutElement> {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    float Min(int axis) const { return axis == 0 ? minWidth : minHeight; }
    float Preferred(int axis) const { return axis == 0 ? preferredWidth : preferredHeight; }
    float Flexible(int axis) const { return axis == 0 ? flexibleWidth : flexibleHeight; }
};

}  // namespace engine
