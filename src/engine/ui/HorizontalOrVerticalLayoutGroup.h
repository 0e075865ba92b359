#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a row (horizontal) or a column (vertical), `spacing` apart. Along each
// axis the group may control the children's size (from their min, preferred and
// flexible sizes: squeezed from preferred toward min when short of room, grown by
// flexible shares when there is room), and force-expand them (every child counts as
// at least flexible 1). Without size control a child keeps its size and sits in its
// cell by the alignment.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    LayoutSizes Sizes(int axis) override;
    void ApplyLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

private:
    LayoutSizes ChildSizes(SceneObject& child, int axis) const;
    void AlongAxis(int axis);
    bool vertical_;
};

}  // namespace engine
