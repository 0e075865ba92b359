#pragma once
#include <cstdint>

namespace UITemplate {

// Stages of the mascot's entrance set-up, one per frame.
enum class GhostStage : std::int32_t {
    None = 0,
    ChangeCanvasTypeToShrink = 1,
    ChangeCanvasTypeToMath = 2,
    ChangeParentToCanvas = 3,
    ChangeParentToDefault = 4,
    GhostToCenter = 5,
    CreateAnimation = 6,
    WaitToPlay = 7,
    Complete = 8,
};

}  // namespace UITemplate
