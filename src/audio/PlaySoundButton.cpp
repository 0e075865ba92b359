#include "audio/PlaySoundButton.h"

#include "audio/SoundManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"

namespace UITemplate {

void PlaySoundButton::Awake() {
    _button = Object().GetComponent<engine::Button>();
    if (!_button) {
        engine::Log::Info("PlaySoundButton on " + Object().Path() + " has no button to listen to");
        return;
    }
    _button->onClick.Add<&PlaySoundButton::OnClick>(this);
}

// The button is on the same object, so it is still there while its object is destroyed.
void PlaySoundButton::OnDestroy() {
    if (_button) _button->onClick.Remove<&PlaySoundButton::OnClick>(this);
}

void PlaySoundButton::OnClick() {
    SoundManager::Play(_soundType, _volume, false);
}

}  // namespace UITemplate
