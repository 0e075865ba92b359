#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// What the engine needs of a sound system. Clips are decoded once and played on voices
// (mixed together) or, for long clips, streamed as the one music track. Handles and
// voice ids are positive; 0 means none. The SDL backend implements it with SDL_mixer,
// headless on SDL's dummy driver; without a device installed sounds are silent.
class AudioDevice {
public:
    struct Loaded {
        int handle = 0;
        float length = 0;  // seconds of one pass; below 0 while still decoding (ask Length)
    };

    virtual ~AudioDevice() = default;

    // Nothing when it cannot be decoded; LastError says why (the caller logs it).
    virtual std::optional<Loaded> Load(const std::filesystem::path& file, bool stream) = 0;
    virtual std::string LastError() const { return {}; }
    virtual void Unload(int handle) = 0;
    // Seconds of one pass of a loaded clip, waiting for its decoding if need be.
    virtual float Length(int /*handle*/) { return 0; }

    virtual int Play(int handle, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void Pause(int voice, bool paused) = 0;
    // False once the voice was stopped, ended on the device, or gave its channel away.
    virtual bool IsPlaying(int voice) const = 0;

    // Starting a track replaces the one playing; returns the track's id.
    virtual int PlayMusic(int handle, float volume, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual void PauseMusic(bool paused) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    // The id of the track that is on now (playing or paused), 0 for none.
    virtual int CurrentMusic() const = 0;

    // The device in use; a silent one until a backend installs its own.
    static AudioDevice& Get();
    static void Install(std::unique_ptr<AudioDevice> device);
    // Bumped by Install: clips loaded through an older device load again.
    static std::uint64_t Generation();
};

}  // namespace engine
