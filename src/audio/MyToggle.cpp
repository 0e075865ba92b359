/*
 * Keeps an icon and a pair of state images in step with a toggle: enabling subscribes and shows
 * the current state, changes redraw it, and disabling unsubscribes.
 */
#include "audio/MyToggle.h"

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace UITemplate {

void MyToggle::OnValueChanged(bool isOn) {
    Show(_toggle ? _toggle->IsOn() : isOn);
}

void MyToggle::Show(bool isOn) {
    const engine::Color c = isOn ? _activeColor : _disableColor;
    if (_iconText) _iconText->color = c;
    if (_iconImage) _iconImage->color = c;
    if (_activeStateImage) _activeStateImage->SetEnabled(isOn);
    if (_disableStateImage) _disableStateImage->SetEnabled(!isOn);
}

void MyToggle::OnEnable() {
    if (_toggle) {
        _toggle->onValueChanged.Add<&MyToggle::OnValueChanged>(this);
        // Remembers the toggle actually joined, so OnDisable leaves that one even if _toggle has
        // changed since; the token tells whether the raw pointer still points to a live toggle.
        _listening = _toggle;
        _listeningAlive = _toggle->Object().AliveToken();
        Show(_toggle->IsOn());
    }
}

void MyToggle::OnDisable() {
    // The toggle may live on another object that went first.
    if (_listening && !_listeningAlive.expired())
        _listening->onValueChanged.Remove<&MyToggle::OnValueChanged>(this);
    _listening = nullptr;
}

}  // namespace UITemplate
