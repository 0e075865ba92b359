#include "backend/sdl/audio/SdlAudioDevice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/ToneFile.h"
#include "shared/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Where no one hears the music (headless, or a window without a sound card, which falls
// back to the dummy driver) the device keeps which track is on through play, pause and
// stop, as the game sees it on a sound card, without the mixer decoding it.
TEST(SdlAudioDeviceTest, OnTheDummyDriverTheMusicIsKeptNotDecoded) {
    const fs::path root = fs::temp_directory_path() / ("bars-music-" + std::to_string(::getpid()));
    enginetest::WriteTone(root / "one.wav", 2.0f);
    enginetest::WriteTone(root / "two.wav", 2.0f, 660);
    const struct {
        const char* how;
        bool headless;
        const char* driver;  // SDL_AUDIODRIVER while it opens
    } cases[] = {
        {"headless", true, nullptr},
        {"a window without a sound card", false, "no-such-sound-card"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        testsupport::EnvOverride driver("SDL_AUDIODRIVER",
                                        c.driver ? std::optional<std::string>(c.driver) : std::nullopt);
        ASSERT_TRUE(backend::SdlAudioDevice::Start(c.headless));
        auto* device = dynamic_cast<backend::SdlAudioDevice*>(&engine::AudioDevice::Get());
        ASSERT_NE(device, nullptr);
        EXPECT_TRUE(device->Dummy());
        const auto one = device->Load(root / "one.wav", true);
        const auto two = device->Load(root / "two.wav", true);
        ASSERT_TRUE(one && two);

        const int first = device->PlayMusic(one->handle, 0.5f, true);
        EXPECT_NE(first, 0);
        EXPECT_EQ(device->CurrentMusic(), first);
        EXPECT_EQ(Mix_PlayingMusic(), 0) << "the mixer decodes nothing";
        device->PauseMusic(true);
        EXPECT_EQ(device->CurrentMusic(), first) << "a paused track is still the one on";
        device->PauseMusic(false);
        EXPECT_EQ(Mix_PlayingMusic(), 0);
        const int second = device->PlayMusic(two->handle, 0.5f, false);
        EXPECT_NE(second, first);
        EXPECT_EQ(device->CurrentMusic(), second);
        device->StopMusic();
        EXPECT_EQ(device->CurrentMusic(), 0);
        backend::SdlAudioDevice::Shutdown();
    }
    fs::remove_all(root);
}

}  // namespace
