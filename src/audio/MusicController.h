#pragma once
#include <memory>
#include <vector>

#include "audio/MusicClip.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace engine {
class SceneObject;
}

namespace UITemplate {

// Plays the music track on `_source` (authored looping, with its own clip). The
// player's music setting pauses it when off and resumes it when on again; mute silences
// it without stopping; the hub's music volume (the end-game screen lowers it during its
// animation) sets its level.
//
// In the scene: one object with this component and a looping AudioSource holding the
// track; Create builds it with Music/Default, streamed.
class MusicController : public engine::Cloneable<MusicController> {
public:
    std::shared_ptr<engine::AudioClip> _defaultMusic;
    std::vector<MusicClip> _clips;
    engine::Ref<engine::AudioSource> _source;

    // A "MusicController" object under `parent` with the shipped track.
    static MusicController* Create(engine::SceneObject* parent);

    // The first entry for the type, else `_defaultMusic`.
    std::shared_ptr<engine::AudioClip> ClipByType(MusicType music) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Subscribes to the hub's events (on) or leaves them.
    void Listen(bool on);
    void SoundManagerOnPlayMusicAction(MusicType music, float volume);
    void SoundManagerOnToggleMusic(bool enable);
    void SoundManagerOnMuteAction(bool mute);
    void SoundManagerOnSetMusicVolumeAction(float volume);
    // A window put aside (minimised, hidden, unfocused) holds the music; back, it goes on.
    void ApplicationOnPause(bool paused);

    bool _heldByPause = false;
};

}  // namespace UITemplate
