#pragma once
#include <memory>
#include <vector>

#include "audio/SoundClip.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace engine {
class SceneObject;
}

namespace UITemplate {

// Plays the effects the sound hub asks for: one-shots overlap on `_source`, the one
// looping effect (the wheel) runs on `_loopSource`. Nothing plays while the player's
// sound setting is off, and turning it off stops both players at once; mute (ads, the
// social service message) silences without stopping.
//
// In the scene: one object with this component and two AudioSources, the looping one set
// to loop; Create builds it with the shipped clips (Sounds/<type>, Button by default).
class SoundController : public engine::Cloneable<SoundController> {
public:
    std::shared_ptr<engine::AudioClip> _defaultSound;
    std::vector<SoundClip> _clips;
    engine::Ref<engine::AudioSource> _source;
    engine::Ref<engine::AudioSource> _loopSource;

    // A "SoundController" object under `parent` with both players and the clips of
    // resources/Sounds.
    static SoundController* Create(engine::SceneObject* parent);

    // The first entry for the type, else `_defaultSound`.
    std::shared_ptr<engine::AudioClip> ClipByType(SoundType sound) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Subscribes to the hub's events (on) or leaves them.
    void Listen(bool on);
    void SoundManagerOnPlaySoundAction(SoundType sound, float volume, bool loop);
    void SoundManagerOnPlaySoundClipAction(const std::shared_ptr<engine::AudioClip>& clip, float volume,
                                           bool loop);
    void SoundManagerOnStopSoundAction();
    void SoundManagerOnMuteAction(bool mute);
    void SoundManagerOnToggleEffects(bool enable);
    void SoundManagerOnSetSoundVolumeAction(float volume);

    // The effects' overall level (the hub's sound volume), times each request's own.
    float _soundVolume = 1.0f;
    // The volume the looping effect was asked for.
    float _loopVolume = 1.0f;
};

}  // namespace UITemplate
