/*
 * Plays one music track at a time in answer to the sound hub's events and the application's pause
 * event. Create builds the object switched off, then wakes it: Awake applies the saved music
 * setting, and enabling or disabling joins or leaves the events. The handlers share one audio
 * source and read the music setting from Scores before they start or resume a track.
 */
#include "audio/MusicController.h"

#include "audio/ClipLookup.h"
#include "audio/SoundManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "progress/Scores.h"

namespace UITemplate {

MusicController* MusicController::Create(engine::SceneObject* parent) {
    engine::SceneObject* obj = engine::SceneObject::Create("MusicController", parent);
    // Stays inactive until the source and its clip are set, because Awake may start the music at
    // once.
    obj->SetActive(false);
    auto* source = obj->AddComponent<engine::AudioSource>();
    source->SetLoop(true);
    auto* controller = obj->AddComponent<MusicController>();
    controller->_source = source;
    controller->_defaultMusic = engine::AudioClip::Load("Music/Default", true);
    // The default track is both the only row and the fallback, so as built here ClipByType returns
    // it for whichever type is asked.
    controller->_clips.push_back({MusicType::Default, controller->_defaultMusic});
    source->clip = controller->_defaultMusic;
    obj->SetActive(true);
    return controller;
}

std::shared_ptr<engine::AudioClip> MusicController::ClipByType(MusicType music) const {
    return FirstClipOfType(_clips, &MusicClip::MusicType, music, _defaultMusic);
}

void MusicController::Awake() {
    if (!_source)
        engine::Log::Info("MusicController on " + Object().Path() + " lacks an audio source: no music");
    SoundManagerOnToggleMusic(Scores::Instance().IsMusic());
    // Reaches the music controllers already enabled; this one subscribes when enabled.
    SoundManager::PlayMusic(MusicType::Default, 1.0f);
}

void MusicController::OnEnable() {
    Listen(true);
}

void MusicController::OnDisable() {
    Listen(false);
}

// Joining and leaving share this one list, so an event added here is also dropped on disable.
void MusicController::Listen(bool on) {
    SoundManager::PlayMusicAction.AddOrRemove<&MusicController::SoundManagerOnPlayMusicAction>(this, on);
    SoundManager::MuteAction.AddOrRemove<&MusicController::SoundManagerOnMuteAction>(this, on);
    SoundManager::ToggleMusic.AddOrRemove<&MusicController::SoundManagerOnToggleMusic>(this, on);
    SoundManager::SetMusicVolumeAction.AddOrRemove<&MusicController::SoundManagerOnSetMusicVolumeAction>(this,
                                                                                                         on);
    engine::Application::OnApplicationPause().AddOrRemove<&MusicController::ApplicationOnPause>(this, on);
}

void MusicController::ApplicationOnPause(bool paused) {
    if (!_source) return;
    if (paused) {
        // Music that was not playing, for example because the setting is off, is not marked as
        // held, so coming back does not start it.
        if (!_source->isPlaying()) return;
        _source->Pause();
        _heldByPause = true;
        return;
    }
    if (!_heldByPause) return;
    _heldByPause = false;
    // The setting may have been switched off while the window was away; the track then stays
    // paused until the toggle resumes it.
    if (Scores::Instance().IsMusic() && _source->IsPaused()) _source->UnPause();
}

void MusicController::SoundManagerOnPlayMusicAction(MusicType music, float volume) {
    if (!_source) return;
    _source->clip = ClipByType(music);
    _source->SetVolume(volume);
    // With music off the clip and volume are still set; only the start is skipped.
    if (Scores::Instance().IsMusic()) _source->Play();
}

void MusicController::SoundManagerOnToggleMusic(bool enable) {
    if (!_source) return;
    if (!enable) {
        _source->Pause();
        return;
    }
    // A paused track goes on where it stopped; only a track that is not on starts. The
    // record raises this on every write of the setting, also when it does not change,
    // and that must not restart the music.
    if (_source->IsPaused()) _source->UnPause();
    if (!_source->isPlaying()) _source->Play();
}

void MusicController::SoundManagerOnMuteAction(bool mute) {
    if (_source) _source->SetMute(mute);
}

void MusicController::SoundManagerOnSetMusicVolumeAction(float volume) {
    if (_source) _source->SetVolume(volume);
}

}  // namespace UITemplate
