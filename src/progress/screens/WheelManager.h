#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class SceneObject;
}

namespace UITemplate {

// A plain wheel driver: spins `_wheelTransform` at `_rotateSpeed` (degrees per second
// about x, y, z) for a random 0.5 to 2 s of game time, then settles it over 0.5 s on the
// lower edge of the 45-degree sector it points into and logs that sector and its amount.
// It grants nothing.
class WheelManager : public engine::Cloneable<WheelManager> {
public:
    static constexpr std::array<int, 8> _sectors{5, 10, 20, 30, 5, 10, 20, 50};

    struct Vec3 {
        float x = 0, y = 0, z = 0;
    };

    engine::Ref<engine::SceneObject> _wheelTransform;
    Vec3 _rotateSpeed{0, 0, 720};

    void Spin();

    // The sector of a z angle in degrees (taken into 0..360 first).
    static int SectorOf(float degrees);

private:
    engine::Routine SpinRoutine();
};

}  // namespace UITemplate
