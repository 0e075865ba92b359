#pragma once
#include <SDL2/SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace backend {

// Sound over SDL_mixer: clips as chunks mixed on 32 channels, streamed clips as the one
// Mix_Music track. Headless it opens SDL's dummy driver, which takes the sound and plays
// it to nowhere; a window falls back to the dummy driver when no real one opens.
//
//   backend::SdlAudioDevice::Start(headless);   // installs itself as the engine's device
class SdlAudioDevice : public engine::AudioDevice {
public:
    // Opens the device and installs it; false (one log line, sounds silent) on failure.
    static bool Start(bool headless);
    // Uninstalls and closes it (before SDL quits).
    static void Shutdown();

    ~SdlAudioDevice() override;

    bool Dummy() const { return dummy_; }

    std::optional<Loaded> Load(const std::filesystem::path& file, bool stream) override;
    std::string LastError() const override { return error_; }
    void Unload(int handle) override;
    int Play(int handle, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    void Pause(int voice, bool paused) override;
    bool IsPlaying(int voice) const override;
    int PlayMusic(int handle, float volume, bool loop) override;
    void StopMusic() override;
    void PauseMusic(bool paused) override;
    void SetMusicVolume(float volume) override;
    int CurrentMusic() const override;

private:
    SdlAudioDevice() = default;
    bool Open(bool dummy);
    int ChannelOf(int voice) const;

    std::map<int, Mix_Chunk*> chunks_;
    std::map<int, Mix_Music*> tracks_;
    std::vector<int> channelVoice_;
    int nextHandle_ = 1;
    int nextVoice_ = 1;
    int music_ = 0;        // id of the track that is on
    int musicHandle_ = 0;  // and its clip
    bool dummy_ = false;
    bool opened_ = false;
    bool subsystem_ = false;
    std::string error_;
};

}  // namespace backend
