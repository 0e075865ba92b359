/*
 * Plays generated tones through an SDL audio device started in headless mode and checks how long
 * sources count as playing. Time moves by ticks of 1/60 s, so a clip of one second ends after
 * about 60 of them. The fixture writes its sounds to a temporary folder, points the resource root
 * there and puts both back afterwards. Clips are shared through a cache, which is cleared on the
 * way in and out so that no test sees another's sounds.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "backend/sdl/audio/SdlAudioDevice.h"
#include "engine/EngineFixture.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/ToneFile.h"

namespace fs = std::filesystem;
using engine::AudioClip;
using engine::AudioSource;

namespace {

using enginetest::WriteTone;

class AudioSourceTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        oldRoot = engine::Resources::Root();
        // The process id keeps test runs that go on at the same time out of each other's folder.
        root = fs::temp_directory_path() / ("bars-audio-" + std::to_string(::getpid()));
        fs::create_directories(root / "Sounds");
        WriteTone(root / "Sounds" / "tone.wav", 1.0f);
        WriteTone(root / "Sounds" / "tick.wav", 0.25f, 880);
        // Begins like a WAV file but has no valid content, so the file is found and decoding is
        // what fails.
        std::ofstream(root / "Sounds" / "broken.wav") << "RIFF? not really";
        engine::Resources::SetRoot(root);
        AudioClip::ClearCache();
        ASSERT_TRUE(backend::SdlAudioDevice::Start(true));
    }
    // The order matters: the clips and the scene's sources must be gone before the device shuts
    // down, and the folder is deleted last.
    void TearDown() override {
        AudioClip::ClearCache();
        scene.reset();  // sources stop before the device goes
        backend::SdlAudioDevice::Shutdown();
        engine::Resources::SetRoot(oldRoot);
        fs::remove_all(root);
        EngineTest::TearDown();
    }
    AudioSource* Source() { return Make("Speaker")->AddComponent<AudioSource>(); }

    fs::path root, oldRoot;
};

TEST_F(AudioSourceTest, HeadlessPlaysForTheClipsLengthInGameTime) {
    auto tone = AudioClip::Load("Sounds/tone");
    ASSERT_NE(tone, nullptr);
    EXPECT_NEAR(tone->length(), 1.0f, 1e-3f) << "length read from the decoded sound";
    EXPECT_EQ(AudioClip::Load("Sounds/tone"), tone) << "shared by path";

    AudioSource* s = Source();
    s->clip = tone;
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Tick(54);  // 0.9 s
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.9f, 0.01f);
    // 61 ticks in all, just past the clip's 1 s.
    Tick(7);
    EXPECT_FALSE(s->isPlaying()) << "its length has passed";

    s->SetLoop(true);
    s->Play();
    // 2.5 s of a clip lasting 1 s: time() gives the position within the current round, 0.5.
    Tick(150);
    EXPECT_TRUE(s->isPlaying()) << "a loop goes on";
    EXPECT_NEAR(s->time(), 0.5f, 0.02f);
    s->SetMute(true);
    s->SetVolume(0.3f);
    EXPECT_TRUE(s->isPlaying()) << "mute silences, it does not stop";
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // Two seconds go by while paused; the position must still be 0.5 afterwards.
    Tick(120);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 0.02f) << "paused time does not count";
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndDisablingStops) {
    auto tick = AudioClip::Load("Sounds/tick");
    auto tone = AudioClip::Load("Sounds/tone");
    AudioSource* s = Source();
    s->PlayOneShot(tick);
    Tick(6);
    s->PlayOneShot(tick, 0.5f);
    // Each shot lasts 0.25 s, or 15 ticks. The first runs from tick 0 to 15 and the second from 6
    // to 21, so at tick 18 one is left and at tick 24 none.
    Tick(12);  // 0.3 s: the first has ended, the second plays on
    EXPECT_TRUE(s->isPlaying());
    Tick(6);
    EXPECT_FALSE(s->isPlaying());

    s->clip = tone;
    s->Play();
    s->PlayOneShot(tick);
    // Both the clip and the shot on top of it have to stop, or isPlaying would stay true.
    s->Object().SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_FALSE(s->isPlaying()) << "an inactive source plays nothing";
}

TEST_F(AudioSourceTest, AOneShotKeepsItsClipUntilItEnds) {
    AudioSource* s = Source();
    // Nobody else holds this clip: the shot itself must keep it loaded.
    s->PlayOneShot(AudioClip::Load("Sounds/tone"));
    Tick(30);
    EXPECT_TRUE(s->isPlaying());
    // 70 ticks in all, beyond the 60 that the tone lasts.
    Tick(40);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, MusicIsOneTrackAtATime) {
    // The second argument asks for a streamed clip, which is kept apart from the ordinary clip of
    // the same path.
    auto theme = AudioClip::Load("Sounds/tone", true);
    ASSERT_NE(theme, nullptr);
    EXPECT_TRUE(theme->isStream());
    EXPECT_NE(theme, AudioClip::Load("Sounds/tone")) << "a streamed clip is its own";
    AudioSource* a = Source();
    AudioSource* b = Source();
    a->clip = b->clip = theme;
    a->SetLoop(true);
    a->Play();
    // 1.5 s is longer than the clip, so it is the loop that keeps it playing.
    Tick(90);
    EXPECT_TRUE(a->isPlaying());
    a->Pause();
    a->UnPause();
    EXPECT_TRUE(a->isPlaying()) << "a paused track resumes";
    // Both sources use the same clip, so the music track has to belong to a source and not to the
    // clip.
    b->Play();
    EXPECT_TRUE(b->isPlaying());
    EXPECT_FALSE(a->isPlaying()) << "the second track replaced the first";
    Tick(66);
    EXPECT_FALSE(b->isPlaying()) << "played once";
}

TEST_F(AudioSourceTest, MissingOrCorruptSoundsLogOneLineAndPlayNothing) {
    EXPECT_EQ(AudioClip::Load("Sounds/none"), nullptr);
    // The second try fails as well but must not add a log line.
    EXPECT_EQ(AudioClip::Load("Sounds/none"), nullptr);
    EXPECT_EQ(LogsContaining("Sounds/none"), 1u);
    EXPECT_EQ(AudioClip::Load("Sounds/broken"), nullptr);
    EXPECT_EQ(AudioClip::Load("Sounds/broken"), nullptr);
    EXPECT_EQ(LogsContaining("broken"), 1u);
    AudioSource* s = Source();
    s->Play();  // no clip
    s->PlayOneShot(nullptr);
    EXPECT_FALSE(s->isPlaying());

    // Without a device nothing loads, and that is said once per sound.
    backend::SdlAudioDevice::Shutdown();
    AudioClip::ClearCache();
    EXPECT_EQ(AudioClip::Load("Sounds/tone"), nullptr);
    EXPECT_EQ(LogsContaining("no audio device"), 1u);
}

}  // namespace
