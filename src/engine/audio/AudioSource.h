#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"

namespace engine {

class AudioClip;

// Plays clips on its object. Play starts `clip` from the beginning (replacing what Play
// started before); PlayOneShot overlaps any number of clips. A streamed clip plays as
// the music track (one at a time in the whole game: another source's track stops it).
// Volume and mute reach what is already playing; mute silences without stopping.
//
// isPlaying is kept by the source's own clock (unscaled game time): a clip played once
// stops counting when its length has passed, so a headless run on a fixed step agrees
// with itself whatever the machine's speed; Stop, a paused source and a device that lost
// the sound say false too. Disabling the component stops it.
class AudioSource : public Cloneable<AudioSource> {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);

    std::shared_ptr<AudioClip> clip;
    bool playOnAwake = false;

    void Play();
    void PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    bool IsPaused() const { return paused_; }

    bool loop() const { return loop_; }
    void SetLoop(bool value) { loop_ = value; }
    float volume() const { return volume_; }
    void SetVolume(float value);
    bool mute() const { return mute_; }
    void SetMute(bool value);

    // Seconds into what Play started (0 when nothing).
    float time() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Voice {
        int id = 0;
        bool music = false;
        bool loop = false;
        float length = 0;
        float scale = 1;
        double startedAt = 0;
        double pausedAt = 0;
        double pausedFor = 0;
        std::shared_ptr<AudioClip> held;  // a one-shot keeps its clip until it ends
    };
    bool Alive(const Voice& v) const;
    double Elapsed(const Voice& v) const;
    void ApplyVolume(const Voice& v) const;
    void StopVoice(Voice& v);
    void Prune();

    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool paused_ = false;
    Voice main_;
    std::vector<Voice> shots_;
};

}  // namespace engine
