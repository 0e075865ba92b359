#pragma once
#include <SDL2/SDL_mixer.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace backend {

// Sound over SDL_mixer: clips as chunks mixed on 32 channels, streamed clips as the one
// Mix_Music track. Headless it opens SDL's dummy driver, which takes the sound and plays
// it to nowhere; a window falls back to the dummy driver when no real one opens. On the
// dummy driver the streamed track is never decoded (no one hears it): the device only
// keeps which track is on, as it does for the game on a real driver. Clips are
// decoded on a loader thread, so start-up does not wait for them; the first play of a clip
// still being decoded waits for it.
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
    float Length(int handle) override;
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
    bool Open(bool dummy, bool headless);
    int ChannelOf(int voice) const;
    // The decoded clip, waiting for the loader; nothing (logged once) when it did not decode.
    Mix_Chunk* Chunk(int handle);
    void StopLoader();

    struct Decoded {
        Mix_Chunk* chunk = nullptr;
        std::string error;
    };
    std::map<int, Mix_Chunk*> chunks_;
    std::map<int, std::pair<std::string, std::future<Decoded>>> decoding_;  // path, result
    std::deque<std::packaged_task<Decoded()>> jobs_;
    std::mutex jobsLock_;
    std::condition_variable jobsReady_;
    bool stopping_ = false;
    std::thread loader_;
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
