#pragma once
#include "engine/ui/LayoutController.h"

namespace engine {

// Sizes its own rect to what its content asks for (its layout group, or its text), per
// axis: left alone, the minimum, or the preferred size. Runs before the layout group on
// the same object, so the group then fills the fitted rect.
class ContentSizeFitter : public Cloneable<ContentSizeFitter, LayoutController> {
public:
    enum class Fit { Unconstrained, MinSize, PreferredSize };
    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::Unconstrained;

    void ApplyLayout() override;
    int LayoutPriority() const override { return 0; }
};

}  // namespace engine
