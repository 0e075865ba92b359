/*
 * Stands in for a real AudioDevice as a stateless null object, so code can make the usual calls
 * before sound is available. A load fails with nullopt, LastError gives a fixed reason, and the
 * play calls and music query return 0.
 */
#pragma once
#include "engine/audio/AudioDevice.h"

namespace engine {

// The device before a backend installs one: loads and plays nothing.
class SilentAudioDevice : public AudioDevice {
public:
    std::optional<Loaded> Load(const std::filesystem::path&, bool) override { return std::nullopt; }
    std::string LastError() const override { return "no audio device"; }
    void Unload(int) override {}
    int Play(int, float, bool) override { return 0; }
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    void Pause(int, bool) override {}
    bool IsPlaying(int) const override { return false; }
    int PlayMusic(int, float, bool) override { return 0; }
    void StopMusic() override {}
    void PauseMusic(bool) override {}
    void SetMusicVolume(float) override {}
    int CurrentMusic() const override { return 0; }
};

}  // namespace engine
