#pragma once
#include <memory>

#include "engine/Event.h"
#include "shared/MusicType.h"
#include "shared/SoundType.h"

namespace engine {
class AudioClip;
}

namespace UITemplate {

// The one door for every sound request. It plays nothing itself: each operation raises
// its event at once, and the sound and music players that listen do the work. With no
// listener a request is dropped.
class SoundManager {
public:
    SoundManager() = delete;

    static inline engine::Event<bool> MuteAction;
    static inline engine::Event<SoundType, float, bool> PlaySoundAction;
    static inline engine::Event<const std::shared_ptr<engine::AudioClip>&, float, bool> PlaySoundClipAction;
    static inline engine::Event<> StopSoundAction;
    static inline engine::Event<MusicType, float> PlayMusicAction;
    static inline engine::Event<float> SetMusicVolumeAction;
    static inline engine::Event<float> SetSoundVolumeAction;
    static inline engine::Event<bool> ToggleMusic;
    static inline engine::Event<bool> ToggleEffects;

    static void Play(SoundType sound, float volume = 1.0f, bool loop = false);
    static void Play(const std::shared_ptr<engine::AudioClip>& clip, float volume = 1.0f, bool loop = false);
    static void StopSoundLooping();
    static void PlayMusic(MusicType music, float volume = 1.0f);
    static void SetMute(bool mute);
    static void SetMusicVolume(float volume);
    // The fade time is not carried: players set the volume at once.
    static void SetMusicVolume(float volume, float runTime);
    static void SetSoundVolume(float volume);
    static void OnToggleMusic(bool state);
    static void OnToggleEffects(bool state);
};

}  // namespace UITemplate
