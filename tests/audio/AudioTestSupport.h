/*
 * Gives an audio test a world of its own and checks that nothing stays behind. SetUp writes the
 * tones, resets the game onto their folder, empties the clip cache, counts the hub's listeners and
 * then brings up a device; TearDown destroys the scene first and counts again. A derived fixture
 * picks the device through UseSpy: with SDL, a test moves time by Tick and reads the players; with
 * the spy, it reads Sounding for the voices still live.
 */
#pragma once
// The audio players' test bench: tones written as WAV files into a throw-away resource
// folder, SDL's dummy audio driver (or a spy device that notes every call), a scene, and
// the game's statics reset around each test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "backend/sdl/audio/SdlAudioDevice.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/ToneFile.h"
#include "progress/Scores.h"
#include "shared/TestSupport.h"

namespace audiotest {

namespace fs = std::filesystem;

using enginetest::WriteTone;

// Notes what the players ask of the sound system; voices end when stopped only.
class SpyAudioDevice : public engine::AudioDevice {
public:
    struct Voice {
        std::string clip;
        float volume;
        bool loop;
        bool paused = false;
        bool stopped = false;
    };
    // Load appends a name and returns the new size, so the first clip has handle 1 and sits at
    // index 0. Unload removes nothing, which keeps earlier handles valid.
    std::vector<std::string> files;  // by handle - 1
    // Stopped voices stay here, only marked. Ids just count up and the map walks them by key,
    // which is what gives Sounding its start order.
    std::map<int, Voice> voices;
    int nextVoice = 1;

    std::optional<Loaded> Load(const fs::path& file, bool) override {
        files.push_back(file.stem().string());
        return Loaded{static_cast<int>(files.size()), 1.0f};
    }
    void Unload(int) override {}
    // A handle that Load did not give out, 0 included, makes at() throw, so a wrong handle fails
    // the test.
    int Play(int handle, float volume, bool loop) override {
        voices[nextVoice] = Voice{files.at(static_cast<std::size_t>(handle - 1)), volume, loop};
        return nextVoice++;
    }
    void Stop(int voice) override { voices.at(voice).stopped = true; }
    void SetVolume(int voice, float volume) override { voices.at(voice).volume = volume; }
    void Pause(int voice, bool paused) override { voices.at(voice).paused = paused; }
    // An unknown id is simply not playing, while Stop, SetVolume and Pause throw for one. A paused
    // voice still counts as playing.
    bool IsPlaying(int voice) const override {
        const auto it = voices.find(voice);
        return it != voices.end() && !it->second.stopped;
    }
    int PlayMusic(int, float, bool) override { return 0; }
    void StopMusic() override {}
    void PauseMusic(bool) override {}
    void SetMusicVolume(float) override {}
    int CurrentMusic() const override { return 0; }

    // "clip volume" of the voices not stopped, in the order they started.
    std::vector<std::string> Sounding() const {
        // std::to_string writes six decimals, so 0.7 becomes "0.700000" and is cut, not rounded,
        // to "0.70". Paused voices are listed too.
        std::vector<std::string> out;
        for (const auto& [id, v] : voices)
            if (!v.stopped)
                out.push_back(v.clip + " " + std::to_string(v.volume).substr(0, 4) + (v.loop ? " loop" : ""));
        return out;
    }
};

// Tones under Sounds/ and Music/; a fresh record (sound and music on), an empty hub.
class AudioTest : public testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        // The process id keeps parallel runs apart and the counter keeps the tests of one run
        // apart.
        root = fs::temp_directory_path() /
               ("bars-players-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        WriteTone(root / "Sounds" / "Button.wav", 0.2f, 660);
        WriteTone(root / "Sounds" / "Money.wav", 0.4f, 990);
        WriteTone(root / "Sounds" / "Wheel.wav", 0.36f, 1320);
        WriteTone(root / "Sounds" / "Tick.wav", 0.1f, 1760);
        WriteTone(root / "Music" / "Default.wav", 2.0f, 262);
        testsupport::ResetGame(root.string());
        engine::AudioClip::ClearCache();
        hubBefore = HubListeners();
        if (UseSpy()) {
            auto spyDevice = std::make_unique<SpyAudioDevice>();
            // Install takes the unique_ptr, so the plain pointer must be fetched before the move.
            spy = spyDevice.get();
            engine::AudioDevice::Install(std::move(spyDevice));
        } else {
            ASSERT_TRUE(backend::SdlAudioDevice::Start(true));
        }
    }
    void TearDown() override {
        scene.reset();  // players stop before the device goes
        engine::AudioClip::ClearCache();
        if (UseSpy())
            engine::AudioDevice::Install(nullptr);
        else
            backend::SdlAudioDevice::Shutdown();
        EXPECT_EQ(HubListeners(), hubBefore) << "every player unsubscribed when destroyed";
        testsupport::ResetGame();
        // The error_code overload reports a failed removal instead of throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Asked in both SetUp and TearDown; an override must give the same answer each time, or the
    // wrong device is closed.
    virtual bool UseSpy() const { return false; }

    void Tick(int frames) {
        for (int i = 0; i < frames; ++i) scene->Tick(1.0 / 60.0);
    }
    static std::size_t HubListeners() {
        using UITemplate::SoundManager;
        // An event added to the hub belongs in this sum too, or a player still subscribed to it
        // goes unnoticed.
        return SoundManager::MuteAction.Count() + SoundManager::PlaySoundAction.Count() +
               SoundManager::PlaySoundClipAction.Count() + SoundManager::StopSoundAction.Count() +
               SoundManager::PlayMusicAction.Count() + SoundManager::SetMusicVolumeAction.Count() +
               SoundManager::SetSoundVolumeAction.Count() + SoundManager::ToggleMusic.Count() +
               SoundManager::ToggleEffects.Count();
    }
    static UITemplate::GameScores& Record() { return UITemplate::Scores::Instance(); }

    fs::path root;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
    SpyAudioDevice* spy = nullptr;
    std::size_t hubBefore = 0;
};

}  // namespace audiotest
