#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Image;
}

namespace UITemplate {

// The rate screen: five stars. A press lights the stars up to the one pressed and, half
// a second later, one to three stars open a feedback mail and four or five the store.
// Presses during that half second are ignored; leaving the screen meanwhile drops the
// rating and lets the stars be pressed again next time.
class RateManager : public engine::Cloneable<RateManager> {
public:
    static constexpr float RATE_DELAY = 0.5f;  // real time
    static constexpr float DIM_ALPHA = 0.5f;

    std::vector<engine::Ref<engine::Image>> _stars;  // star 1 first

    // Called by the star buttons with 1 to 5.
    void RateApp(int starNumber);
    bool Blocked() const { return _block; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine RateAction(int starNumber);
    void Light(int count);

    bool _block = false;
};

}  // namespace UITemplate
