#include "backend/sdl/audio/SdlAudioDevice.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include "engine/Log.h"

namespace backend {
namespace {
constexpr int kChannels = 32;
constexpr int kFrequency = 44100;
int Level(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
SdlAudioDevice* installed = nullptr;

// A WAVE or Ogg Vorbis file by its first bytes: decoded on the loader thread. A file that
// starts right and breaks later is found out at its first play (logged, silent).
bool LooksDecodable(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char head[36] = {};
    in.read(head, sizeof head);
    if (in.gcount() != sizeof head) return false;
    const std::string_view h(head, sizeof head);
    return (h.substr(0, 4) == "RIFF" && h.substr(8, 4) == "WAVE") ||
           (h.substr(0, 4) == "OggS" && h.substr(29, 6) == "vorbis");
}
}  // namespace

bool SdlAudioDevice::Start(bool headless) {
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    if (!device->Open(headless, headless) && (headless || !device->Open(true, false))) {
        engine::Log::Info("Audio not available: " + device->error_ + "; sounds are silent");
        engine::AudioDevice::Install(nullptr);
        installed = nullptr;
        return false;
    }
    installed = device.get();
    engine::AudioDevice::Install(std::move(device));
    return true;
}

void SdlAudioDevice::Shutdown() {
    if (!installed) return;
    installed = nullptr;
    engine::AudioDevice::Install(nullptr);  // destroys the device, which closes the mixer
}

bool SdlAudioDevice::Open(bool dummy, bool headless) {
    // A real driver that failed has been shut; the dummy one is asked for by name.
    if (dummy) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    subsystem_ = true;
    Mix_Init(MIX_INIT_OGG);
    // SDL drains two buffers' time (in whole milliseconds) when the device closes, and the
    // dummy driver sleeps one buffer's time per buffer. It plays to nowhere, so headless
    // 64 samples (1 ms) keep quitting from waiting on its sleeps (fewer would make it
    // spin). A window that fell back to it (no sound card) idles for as long as the
    // player looks: there 512 samples sleep 11 ms a buffer, waking 90 times a second
    // instead of 500, and drain 22 ms at close (a sound card's 1,024 drain 46).
    const int samples = !dummy ? 1024 : headless ? 64 : 512;
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, samples) != 0) {
        error_ = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        return false;
    }
    opened_ = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    dummy_ = driver && std::string(driver) == "dummy";
    Mix_AllocateChannels(kChannels);
    channelVoice_.assign(kChannels, 0);
    return true;
}

void SdlAudioDevice::StopLoader() {
    if (!loader_.joinable()) return;
    {
        std::lock_guard lock(jobsLock_);
        stopping_ = true;
        jobs_.clear();  // clips not started are never wanted now
    }
    jobsReady_.notify_all();
    loader_.join();
    for (auto& [h, pending] : decoding_) {
        auto& [path, result] = pending;
        try {
            if (Mix_Chunk* c = result.get().chunk) Mix_FreeChunk(c);
        } catch (const std::future_error&) {
            // dropped before it ran: nothing was decoded
        }
    }
    decoding_.clear();
}

SdlAudioDevice::~SdlAudioDevice() {
    StopLoader();
    if (opened_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [h, c] : chunks_)
            if (c) Mix_FreeChunk(c);
        for (auto& [h, m] : tracks_) Mix_FreeMusic(m);
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<engine::AudioDevice::Loaded> SdlAudioDevice::Load(const std::filesystem::path& file,
                                                                bool stream) {
    const std::string path = file.string();
    if (stream) {
        Mix_Music* m = Mix_LoadMUS(path.c_str());
        if (!m) {
            error_ = Mix_GetError();
            return std::nullopt;
        }
        const double seconds = Mix_MusicDuration(m);
        const int h = nextHandle_++;
        tracks_[h] = m;
        // An unknown length counts as endless: the track then ends when the mixer says so.
        return Loaded{h, seconds > 0 ? static_cast<float>(seconds) : 1e9f};
    }
    if (!LooksDecodable(file)) {
        // Anything else is decoded here, so that a file that does not decode is refused now.
        Mix_Chunk* c = Mix_LoadWAV(path.c_str());
        if (!c) {
            error_ = Mix_GetError();
            return std::nullopt;
        }
        const int h = nextHandle_++;
        chunks_[h] = c;
        return Loaded{h, Length(h)};
    }
    std::packaged_task<Decoded()> job([path] {
        Decoded d;
        d.chunk = Mix_LoadWAV(path.c_str());
        if (!d.chunk) d.error = Mix_GetError();
        return d;
    });
    const int h = nextHandle_++;
    decoding_[h] = {path, job.get_future()};
    {
        std::lock_guard lock(jobsLock_);
        jobs_.push_back(std::move(job));
    }
    jobsReady_.notify_one();
    if (!loader_.joinable())
        loader_ = std::thread([this] {
            std::unique_lock lock(jobsLock_);
            while (true) {
                jobsReady_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (stopping_) return;
                auto next = std::move(jobs_.front());
                jobs_.pop_front();
                lock.unlock();
                next();
                lock.lock();
            }
        });
    return Loaded{h, -1.0f};
}

Mix_Chunk* SdlAudioDevice::Chunk(int handle) {
    if (auto it = chunks_.find(handle); it != chunks_.end()) return it->second;
    auto it = decoding_.find(handle);
    if (it == decoding_.end()) return nullptr;
    Decoded d = it->second.second.get();
    if (!d.chunk)
        engine::Log::Info("Sound not decoded: " + it->second.first + " (" + d.error + "); it is silent");
    decoding_.erase(it);
    chunks_[handle] = d.chunk;
    return d.chunk;
}

float SdlAudioDevice::Length(int handle) {
    const Mix_Chunk* c = Chunk(handle);
    if (!c) return 0;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    const int frameBytes = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels);
    return freq > 0 ? static_cast<float>(c->alen) / static_cast<float>(frameBytes * freq) : 0.0f;
}

void SdlAudioDevice::Unload(int handle) {
    Chunk(handle);  // a clip still decoding is waited for, then freed
    if (auto it = chunks_.find(handle); it != chunks_.end() && !it->second) chunks_.erase(it);
    if (auto it = chunks_.find(handle); it != chunks_.end()) {
        // Freeing halts the channels that play it; they are no one's now.
        for (int ch = 0; ch < kChannels; ++ch)
            if (channelVoice_[static_cast<std::size_t>(ch)] && Mix_GetChunk(ch) == it->second)
                channelVoice_[static_cast<std::size_t>(ch)] = 0;
        Mix_FreeChunk(it->second);
        chunks_.erase(it);
    }
    if (auto it = tracks_.find(handle); it != tracks_.end()) {
        if (musicHandle_ == handle) StopMusic();
        Mix_FreeMusic(it->second);
        tracks_.erase(it);
    }
}

int SdlAudioDevice::ChannelOf(int voice) const {
    if (voice <= 0) return -1;
    for (int ch = 0; ch < kChannels; ++ch)
        if (channelVoice_[static_cast<std::size_t>(ch)] == voice) return ch;
    return -1;
}

int SdlAudioDevice::Play(int handle, float volume, bool loop) {
    Mix_Chunk* chunk = Chunk(handle);
    if (!chunk) return 0;
    const int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return 0;  // every channel busy: this one is dropped
    Mix_Volume(ch, Level(volume));
    const int voice = nextVoice_++;
    channelVoice_[static_cast<std::size_t>(ch)] = voice;
    return voice;
}

void SdlAudioDevice::Stop(int voice) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channelVoice_[static_cast<std::size_t>(ch)] = 0;
}

void SdlAudioDevice::SetVolume(int voice, float volume) {
    if (const int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, Level(volume));
}

void SdlAudioDevice::Pause(int voice, bool paused) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    paused ? Mix_Pause(ch) : Mix_Resume(ch);
}

bool SdlAudioDevice::IsPlaying(int voice) const {
    const int ch = ChannelOf(voice);
    if (ch < 0) return false;
    // The dummy driver drains in real time, not game time: the source's clock decides.
    return dummy_ || Mix_Playing(ch) != 0;
}

int SdlAudioDevice::PlayMusic(int handle, float volume, bool loop) {
    auto it = tracks_.find(handle);
    if (it == tracks_.end()) return 0;
    Mix_HaltMusic();
    music_ = 0;
    // Played to nowhere, the track is not decoded: the device keeps which one is on (and
    // the source's clock its time), which is all the game asks of it.
    if (!dummy_ && Mix_PlayMusic(it->second, loop ? -1 : 0) != 0) {
        error_ = Mix_GetError();
        engine::Log::Info("Music not started: " + error_);
        return 0;
    }
    Mix_VolumeMusic(Level(volume));
    music_ = nextVoice_++;
    musicHandle_ = handle;
    return music_;
}

void SdlAudioDevice::StopMusic() {
    Mix_HaltMusic();
    music_ = 0;
    musicHandle_ = 0;
}

void SdlAudioDevice::PauseMusic(bool paused) {
    if (!music_ || dummy_) return;
    paused ? Mix_PauseMusic() : Mix_ResumeMusic();
}

void SdlAudioDevice::SetMusicVolume(float volume) {
    Mix_VolumeMusic(Level(volume));
}

int SdlAudioDevice::CurrentMusic() const {
    if (!music_) return 0;
    if (dummy_) return music_;
    return Mix_PlayingMusic() || Mix_PausedMusic() ? music_ : 0;
}

}  // namespace backend
