#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace UITemplate {

// A small star hidden on the home screen: six quick taps play its "show" animation,
// whose event ShowParticles throws a burst of stars. Each half second without a tap
// forgets one tap, so the taps must come faster than that.
class StarEasterEggCollection : public engine::Cloneable<StarEasterEggCollection> {
public:
    static constexpr int TAPS = 6;
    static constexpr float FORGET_SECONDS = 0.5f;
    static constexpr int BURST = 30;

    StarEasterEggCollection();

    engine::Ref<engine::ParticleSystem> _particleSystem;

    void ClickOnStar();
    void ShowParticles();
    int Clicks() const { return _clicks; }

    bool OnAnimationEvent(std::string_view function) override;
    bool HandlesPointer() const override { return true; }
    void OnPointerClick(engine::PointerEventData&) override { ClickOnStar(); }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Animator* _animator = nullptr;
    float _lastClickTime = 0;
    int _clicks = 0;
};

}  // namespace UITemplate
