/*
 * Fixes the shared row-or-column layout to a row, with width as its main axis.
 */
#pragma once
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Children left to right.
class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    // False is passed on as `vertical_`.
    HorizontalLayoutGroup() : Cloneable(false) {}
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
};

}  // namespace engine
