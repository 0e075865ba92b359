/*
 * Counts taps on the star and fires "show" at the sixth, while LateUpdate lets old taps lapse. The
 * animation calls back through OnAnimationEvent to emit the particles.
 */
#include "progress/screens/StarEasterEggCollection.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"

namespace UITemplate {

StarEasterEggCollection::StarEasterEggCollection() {
    WantsLateUpdate();
}

void StarEasterEggCollection::Awake() {
    _animator = Object().GetComponent<engine::Animator>();
}

bool StarEasterEggCollection::OnAnimationEvent(std::string_view function) {
    if (function != "ShowParticles") return false;
    ShowParticles();
    return true;
}

void StarEasterEggCollection::ClickOnStar() {
    // Every tap restarts the clock, so only a pause costs taps.
    _lastClickTime = 0;
    ++_clicks;
    if (_clicks < TAPS) return;
    // Starting from 0 again makes the next show take six new taps.
    _clicks = 0;
    if (_animator) _animator->SetTrigger("show");
}

void StarEasterEggCollection::ShowParticles() {
    if (_particleSystem) _particleSystem->Emit(BURST);
}

void StarEasterEggCollection::LateUpdate() {
    // After five taps, a pause just over 0.5 s leaves four. With no taps left the clock simply
    // rests above the limit.
    if (_lastClickTime > FORGET_SECONDS) {
        if (_clicks > 0) {
            --_clicks;
            _lastClickTime = 0;
        }
        return;
    }
    _lastClickTime += engine::Time::deltaTime;
}

}  // namespace UITemplate
