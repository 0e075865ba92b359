/*
 * Plays one main sound and overlapping one-shots, with a Voice record for each. A record is alive
 * while the device still has the sound and, unless it loops, its length has not passed on the
 * unscaled clock with pauses taken out. The music track is shared by all sources, so volume, pause
 * and stop first check that the current track is this source's own. One pause flag covers the main
 * sound and the one-shots together.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

// Voices and the pause flag are left out: a copy starts silent, and shared ids would let it stop
// the original's sounds.
AudioSource::AudioSource(const AudioSource& o)
    : Cloneable<AudioSource>(o),
      clip(o.clip),
      playOnAwake(o.playOnAwake),
      loop_(o.loop_),
      volume_(o.volume_),
      mute_(o.mute_) {}

double AudioSource::Elapsed(const Voice& v) const {
    // Started at 10, paused at 12 and resumed at 15, a voice has played 2 s during the pause and 3
    // s at time 16.
    const double now = paused_ ? v.pausedAt : Time::unscaledTime;
    return now - v.startedAt - v.pausedFor;
}

bool AudioSource::Alive(const Voice& v) const {
    if (v.id == 0) return false;
    AudioDevice& d = AudioDevice::Get();
    if (v.music ? d.CurrentMusic() != v.id : !d.IsPlaying(v.id)) return false;
    return v.loop || Elapsed(v) < v.length;
}

void AudioSource::ApplyVolume(const Voice& v) const {
    if (v.id == 0) return;
    // A one-shot's scale may exceed 1, so the product is clamped: 0.8 with a scale of 1.5 plays at
    // 1.
    const float level = mute_ ? 0.0f : std::clamp(volume_ * v.scale, 0.0f, 1.0f);
    if (v.music) {
        if (AudioDevice::Get().CurrentMusic() == v.id) AudioDevice::Get().SetMusicVolume(level);
    } else {
        AudioDevice::Get().SetVolume(v.id, level);
    }
}

void AudioSource::StopVoice(Voice& v) {
    if (v.id == 0) return;
    AudioDevice& d = AudioDevice::Get();
    if (v.music) {
        if (d.CurrentMusic() == v.id) d.StopMusic();
    } else {
        d.Stop(v.id);
    }
    // Clearing the record makes a second stop do nothing and releases a one-shot's clip.
    v = Voice{};
}

// Called only before a one-shot is added; until then ended records remain and Alive keeps them
// from counting as playing.
void AudioSource::Prune() {
    shots_.erase(std::remove_if(shots_.begin(), shots_.end(), [this](const Voice& v) { return !Alive(v); }),
                 shots_.end());
}

void AudioSource::Play() {
    StopVoice(main_);
    // Playing also resumes paused one-shots. The old main voice is stopped first so that it is not
    // resumed with them.
    if (paused_) UnPause();
    if (!clip || !IsActiveAndEnabled()) return;
    const int handle = clip->Handle();
    if (!handle) return;
    AudioDevice& d = AudioDevice::Get();
    const float level = mute_ ? 0.0f : std::clamp(volume_, 0.0f, 1.0f);
    Voice v;
    v.music = clip->isStream();
    v.id = v.music ? d.PlayMusic(handle, level, loop_) : d.Play(handle, level, loop_);
    // Loop is fixed at the start; SetLoop affects the next Play, not this one.
    v.loop = loop_;
    v.length = clip->length();
    v.startedAt = Time::unscaledTime;
    if (v.id) main_ = v;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale) {
    if (!shot || !IsActiveAndEnabled()) return;
    const int handle = shot->Handle();
    if (!handle) return;
    Prune();
    Voice v;
    v.scale = std::max(0.0f, volumeScale);
    const float level = mute_ ? 0.0f : std::clamp(volume_ * v.scale, 0.0f, 1.0f);
    // One-shots never take the music track: they overlap on voices.
    v.id = AudioDevice::Get().Play(handle, level, false);
    v.length = shot->length();
    // If the caller dropped the last pointer, the clip's destructor would unload the sound while
    // it plays.
    v.held = shot;
    v.startedAt = Time::unscaledTime;
    if (paused_) {
        // Started on a paused source, the shot is held at 0 s elapsed until UnPause.
        v.pausedAt = v.startedAt;
        AudioDevice::Get().Pause(v.id, true);
    }
    if (v.id) shots_.push_back(v);
}

void AudioSource::Stop() {
    StopVoice(main_);
    for (Voice& v : shots_) StopVoice(v);
    shots_.clear();
    // Cleared so that a later one-shot is not started paused.
    paused_ = false;
}

void AudioSource::Pause() {
    // A second Pause would move pausedAt forward and count the silent time as played.
    if (paused_) return;
    paused_ = true;
    AudioDevice& d = AudioDevice::Get();
    const double now = Time::unscaledTime;
    auto pause = [&](Voice& v) {
        if (!v.id) return;
        v.pausedAt = now;
        if (v.music) {
            if (d.CurrentMusic() == v.id) d.PauseMusic(true);
        } else {
            d.Pause(v.id, true);
        }
    };
    pause(main_);
    for (Voice& v : shots_) pause(v);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    AudioDevice& d = AudioDevice::Get();
    const double now = Time::unscaledTime;
    auto resume = [&](Voice& v) {
        if (!v.id) return;
        v.pausedFor += now - v.pausedAt;
        if (v.music) {
            if (d.CurrentMusic() == v.id) d.PauseMusic(false);
        } else {
            d.Pause(v.id, false);
        }
    };
    resume(main_);
    for (Voice& v : shots_) resume(v);
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    if (Alive(main_)) return true;
    return std::any_of(shots_.begin(), shots_.end(), [this](const Voice& v) { return Alive(v); });
}

float AudioSource::time() const {
    if (!main_.id) return 0;
    const double e = Elapsed(main_);
    // Whole passes are taken off: 5 s into a 2 s loop is 5 - 2 * 2 = 1. A clip played once stays
    // at its length after it ends.
    if (main_.loop && main_.length > 0)
        return static_cast<float>(e - main_.length * static_cast<int>(e / main_.length));
    return static_cast<float>(std::min<double>(e, main_.length));
}

void AudioSource::SetVolume(float value) {
    // The clamped value is stored, then sent to the voices already playing.
    volume_ = std::clamp(value, 0.0f, 1.0f);
    ApplyVolume(main_);
    for (const Voice& v : shots_) ApplyVolume(v);
}

void AudioSource::SetMute(bool value) {
    mute_ = value;
    ApplyVolume(main_);
    for (const Voice& v : shots_) ApplyVolume(v);
}

void AudioSource::OnEnable() {
    // Runs on every enable, so a source switched off and on again starts its clip from the
    // beginning.
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
