#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GridLayoutGroup;
}

namespace UITemplate {

// A one-off fix of a grid's cells: a frame after its first frame (when the layout has
// sized this object), each cell grows to this object's own size where that is larger.
// Cells never shrink.
class MakeGridFlexibleAgain : public engine::Cloneable<MakeGridFlexibleAgain> {
public:
    engine::Ref<engine::GridLayoutGroup> _gridLayoutGroup;

protected:
    void Start() override;

private:
    engine::Routine Fix();
};

}  // namespace UITemplate
