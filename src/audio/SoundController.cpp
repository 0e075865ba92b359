/*
 * Plays effects in answer to the sound hub's events, with one source for one-shots and another for
 * a single looping effect. Create wires both sources and the clip list before the object wakes,
 * and enabling or disabling joins or leaves the hub. A request by type is turned into a clip and
 * then takes the same path as a request that brings its own clip. The overall level and the loop's
 * requested volume are kept apart, so either can change without losing the other.
 */
#include "audio/SoundController.h"

#include <algorithm>
#include <string>

#include "audio/ClipLookup.h"
#include "audio/SoundManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "progress/Scores.h"

namespace UITemplate {

SoundController* SoundController::Create(engine::SceneObject* parent) {
    engine::SceneObject* obj = engine::SceneObject::Create("SoundController", parent);
    // Wired while inactive, so the controller wakes with its players in place.
    obj->SetActive(false);
    auto* source = obj->AddComponent<engine::AudioSource>();
    auto* loopSource = obj->AddComponent<engine::AudioSource>();
    loopSource->SetLoop(true);
    auto* controller = obj->AddComponent<SoundController>();
    controller->_source = source;
    controller->_loopSource = loopSource;
    const std::pair<SoundType, const char*> shipped[] = {{SoundType::Button, "Sounds/Button"},
                                                         {SoundType::BackButton, "Sounds/BackButton"},
                                                         {SoundType::Wheel, "Sounds/Wheel"},
                                                         {SoundType::Money, "Sounds/Money"},
                                                         {SoundType::RankUp, "Sounds/RankUp"}};
    // A clip that did not load (logged by the loader) is left out, so its type plays the default.
    for (const auto& [type, path] : shipped)
        if (auto clip = engine::AudioClip::Load(path)) controller->_clips.push_back({type, std::move(clip)});
    // Covers types that have no row in the list, including those whose clip failed to load above.
    controller->_defaultSound = engine::AudioClip::Load("Sounds/Button");
    obj->SetActive(true);
    return controller;
}

std::shared_ptr<engine::AudioClip> SoundController::ClipByType(SoundType sound) const {
    return FirstClipOfType(_clips, &SoundClip::SoundType, sound, _defaultSound);
}

void SoundController::Awake() {
    if (!_source || !_loopSource)
        engine::Log::Info("SoundController on " + Object().Path() +
                          " lacks an audio source: effects stay silent");
    // With sound off this stops both sources; with sound on it changes nothing.
    SoundManagerOnToggleEffects(Scores::Instance().IsSound());
}

void SoundController::OnEnable() {
    Listen(true);
}

void SoundController::OnDisable() {
    Listen(false);
}

void SoundController::Listen(bool on) {
    SoundManager::PlaySoundAction.AddOrRemove<&SoundController::SoundManagerOnPlaySoundAction>(this, on);
    SoundManager::PlaySoundClipAction.AddOrRemove<&SoundController::SoundManagerOnPlaySoundClipAction>(this,
                                                                                                       on);
    SoundManager::MuteAction.AddOrRemove<&SoundController::SoundManagerOnMuteAction>(this, on);
    SoundManager::ToggleEffects.AddOrRemove<&SoundController::SoundManagerOnToggleEffects>(this, on);
    SoundManager::StopSoundAction.AddOrRemove<&SoundController::SoundManagerOnStopSoundAction>(this, on);
    SoundManager::SetSoundVolumeAction.AddOrRemove<&SoundController::SoundManagerOnSetSoundVolumeAction>(this,
                                                                                                         on);
}

void SoundController::SoundManagerOnPlaySoundAction(SoundType sound, float volume, bool loop) {
    SoundManagerOnPlaySoundClipAction(ClipByType(sound), volume, loop);
}

void SoundController::SoundManagerOnPlaySoundClipAction(const std::shared_ptr<engine::AudioClip>& clip,
                                                        float volume, bool loop) {
    // Both kinds of request pass through here, so this one check covers them. A refused loop
    // request also leaves _loopVolume and the current clip as they were.
    if (!Scores::Instance().IsSound()) return;
    if (!loop) {
        // Only the request's own volume is passed; the overall level was set on the source itself
        // by the volume handler.
        if (_source) _source->PlayOneShot(clip, volume);
        return;
    }
    if (!_loopSource) return;
    // Kept unscaled so a later change of the overall level can work from it: a request of 0.5 at
    // level 0.8 plays at 0.4, and lowering the level to 0.5 gives 0.25, not a fraction of 0.4.
    _loopVolume = volume;
    _loopSource->clip = clip;
    _loopSource->SetLoop(true);
    _loopSource->SetVolume(std::clamp(volume * _soundVolume, 0.0f, 1.0f));
    _loopSource->Play();  // from the start, replacing the looping effect before it
}

void SoundController::SoundManagerOnStopSoundAction() {
    // Ends only the looping effect; one-shots already sounding on the other source play out.
    if (_loopSource) _loopSource->Stop();
}

void SoundController::SoundManagerOnMuteAction(bool mute) {
    if (_source) _source->SetMute(mute);
    if (_loopSource) _loopSource->SetMute(mute);
}

void SoundController::SoundManagerOnToggleEffects(bool enable) {
    // Turning effects on starts nothing: later requests play because each checks the setting.
    if (enable) return;
    if (_source) _source->Stop();
    if (_loopSource) _loopSource->Stop();
}

void SoundController::SoundManagerOnSetSoundVolumeAction(float volume) {
    // The level is limited before it is stored, so 1.5 counts as 1. The product below is limited
    // again because the requested loop volume itself is not.
    _soundVolume = std::clamp(volume, 0.0f, 1.0f);
    if (_source) _source->SetVolume(_soundVolume);
    if (_loopSource) _loopSource->SetVolume(std::clamp(_loopVolume * _soundVolume, 0.0f, 1.0f));
}

}  // namespace UITemplate
