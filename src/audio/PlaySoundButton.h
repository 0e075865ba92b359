#pragma once
#include "engine/Component.h"
#include "shared/SoundType.h"

namespace engine {
class Button;
}

namespace UITemplate {

// Sends Play(_soundType, _volume) to the sound hub on each click of the button on the
// same object. Back and close buttons use BackButton.
class PlaySoundButton : public engine::Cloneable<PlaySoundButton> {
public:
    PlaySoundButton() = default;
    explicit PlaySoundButton(SoundType soundType, float volume = 0.7f)
        : _soundType(soundType), _volume(volume) {}
    PlaySoundButton(const PlaySoundButton& other)
        : engine::Cloneable<PlaySoundButton>(other), _soundType(other._soundType), _volume(other._volume) {}

    SoundType _soundType = SoundType::Button;
    float _volume = 0.7f;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnClick();
    engine::Button* _button = nullptr;
};

}  // namespace UITemplate
