/*
 * Checks that SoundManager's calls reach the hub as events, with arguments intact and defaults
 * filled in. A recorder subscribes to the hub's events and turns each into a line of text; the
 * test makes its calls in a fixed order and compares the whole list, so a missing, extra or
 * misplaced event fails it. No player takes part, and the device serves only to make named clips.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentAudioDevice.h"

using UITemplate::MusicType;
using UITemplate::SoundManager;
using UITemplate::SoundType;

namespace {

// Records every hub event as one readable line.
class HubRecorder {
public:
    // The callbacks capture this object and use its address as their key, so it must stay where it
    // is while subscribed. What is added here must be removed in the destructor, or the hub would
    // call into a dead recorder.
    HubRecorder() {
        SoundManager::MuteAction.Add(this, [this](bool m) { Log("mute " + B(m)); });
        SoundManager::PlaySoundAction.Add(this, [this](SoundType s, float v, bool l) {
            Log("sound " + std::to_string(static_cast<int>(s)) + " " + F(v) + " " + B(l));
        });
        SoundManager::PlaySoundClipAction.Add(
            this, [this](const std::shared_ptr<engine::AudioClip>& c, float v, bool l) {
                // A request may carry an empty pointer, which has no name to ask for.
                Log("clip " + (c ? c->name() : std::string("none")) + " " + F(v) + " " + B(l));
            });
        SoundManager::StopSoundAction.Add(this, [this] { Log("stop"); });
        SoundManager::PlayMusicAction.Add(this, [this](MusicType m, float v) {
            Log("music " + std::to_string(static_cast<int>(m)) + " " + F(v));
        });
        SoundManager::SetMusicVolumeAction.Add(this, [this](float v) { Log("music volume " + F(v)); });
        SoundManager::SetSoundVolumeAction.Add(this, [this](float v) { Log("sound volume " + F(v)); });
        SoundManager::ToggleMusic.Add(this, [this](bool s) { Log("toggle music " + B(s)); });
        SoundManager::ToggleEffects.Add(this, [this](bool s) { Log("toggle effects " + B(s)); });
    }
    ~HubRecorder() {
        SoundManager::MuteAction.Remove(this);
        SoundManager::PlaySoundAction.Remove(this);
        SoundManager::PlaySoundClipAction.Remove(this);
        SoundManager::StopSoundAction.Remove(this);
        SoundManager::PlayMusicAction.Remove(this);
        SoundManager::SetMusicVolumeAction.Remove(this);
        SoundManager::SetSoundVolumeAction.Remove(this);
        SoundManager::ToggleMusic.Remove(this);
        SoundManager::ToggleEffects.Remove(this);
    }
    std::vector<std::string> lines;

private:
    void Log(std::string line) { lines.push_back(std::move(line)); }
    static std::string B(bool b) { return b ? "true" : "false"; }
    // %g keeps six significant digits and drops trailing zeros: 1.0f prints as "1", and 0.6f,
    // which widens to 0.60000002, as "0.6".
    static std::string F(float f) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(f));
        return buffer;
    }
};

// Decodes nothing but hands out handles, so clips can be loaded without sound hardware.
class CountingDevice : public engine::SilentAudioDevice {
public:
    // The path is ignored and loading cannot fail. Counting before returning makes the first
    // handle 1 and gives each load its own.
    std::optional<Loaded> Load(const std::filesystem::path&, bool) override { return Loaded{++next_, 1.0f}; }

private:
    int next_ = 0;
};

TEST(SoundManager, EachRequestRaisesItsEventWithItsArguments) {
    // The device must be in place before the first Load, which needs a handle from it.
    engine::AudioDevice::Install(std::make_unique<CountingDevice>());
    const auto slide = engine::AudioClip::Load("Sounds/Slide");
    const auto star = engine::AudioClip::Load("Sounds/Star2");
    ASSERT_TRUE(slide && star);
    HubRecorder hub;
    // With volume and loop left out, the event carries 1 and false.
    SoundManager::Play(SoundType::Money);
    SoundManager::Play(SoundType::Money, 0.6f, false);
    SoundManager::Play(SoundType::Wheel, 1.0f, true);
    SoundManager::Play(slide);
    SoundManager::Play(star, 0.5f, true);
    // A missing clip still raises its event; staying silent is left to the listeners.
    SoundManager::Play(std::shared_ptr<engine::AudioClip>());
    SoundManager::StopSoundLooping();
    SoundManager::PlayMusic(MusicType::Default);
    SoundManager::PlayMusic(MusicType::Default, 0.25f);
    SoundManager::SetMute(true);
    SoundManager::SetMusicVolume(0.3f, 0.7f);
    SoundManager::SetMusicVolume(1.0f);
    SoundManager::SetSoundVolume(0.5f);
    SoundManager::OnToggleMusic(false);
    SoundManager::OnToggleEffects(true);
    // Types appear as their enum numbers, Money as 3 and Wheel as 2, so reordering the enum
    // changes these lines.
    EXPECT_EQ(hub.lines, (std::vector<std::string>{
                             "sound 3 1 false",
                             "sound 3 0.6 false",
                             "sound 2 1 true",
                             "clip Slide 1 false",
                             "clip Star2 0.5 true",
                             "clip none 1 false",
                             "stop",
                             "music 0 1",
                             "music 0 0.25",
                             "mute true",
                             "music volume 0.3",  // the fade time is dropped
                             "music volume 1",
                             "sound volume 0.5",
                             "toggle music false",
                             "toggle effects true",
                         }));
    // The cache outlives the test; clips left in it would carry this device's handles into the
    // next one.
    engine::AudioClip::ClearCache();
    engine::AudioDevice::Install(nullptr);
}

}  // namespace
