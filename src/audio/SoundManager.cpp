#include "audio/SoundManager.h"

#include "progress/GameScores.h"

namespace UITemplate {

namespace {
// The record's sound and music switches reach the players through the hub. Subscribing
// here, when the program starts, keeps the record free of audio; the record's events are
// made first, as GameScores.h comes before this line.
[[maybe_unused]] const bool followsRecord = [] {
    GameScores::SoundSwitched.Add(&SoundManager::OnToggleEffects);
    GameScores::MusicSwitched.Add(&SoundManager::OnToggleMusic);
    return true;
}();
}  // namespace

void SoundManager::Play(SoundType sound, float volume, bool loop) {
    PlaySoundAction.Raise(sound, volume, loop);
}
void SoundManager::Play(const std::shared_ptr<engine::AudioClip>& clip, float volume, bool loop) {
    PlaySoundClipAction.Raise(clip, volume, loop);
}
void SoundManager::StopSoundLooping() {
    StopSoundAction.Raise();
}
void SoundManager::PlayMusic(MusicType music, float volume) {
    PlayMusicAction.Raise(music, volume);
}
void SoundManager::SetMute(bool mute) {
    MuteAction.Raise(mute);
}
void SoundManager::SetMusicVolume(float volume) {
    SetMusicVolumeAction.Raise(volume);
}
void SoundManager::SetMusicVolume(float volume, float /*runTime*/) {
    SetMusicVolumeAction.Raise(volume);
}
void SoundManager::SetSoundVolume(float volume) {
    SetSoundVolumeAction.Raise(volume);
}
void SoundManager::OnToggleMusic(bool state) {
    ToggleMusic.Raise(state);
}
void SoundManager::OnToggleEffects(bool state) {
    ToggleEffects.Raise(state);
}

}  // namespace UITemplate
