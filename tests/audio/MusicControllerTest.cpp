#include "audio/MusicController.h"

#include <gtest/gtest.h>

#include "audio/AudioTestSupport.h"
#include "audio/SoundManager.h"
#include "engine/Application.h"
#include "engine/SceneObject.h"
#include "engine/audio/AudioClip.h"

using engine::AudioClip;
using UITemplate::MusicController;
using UITemplate::MusicType;
using UITemplate::SoundManager;

namespace {

class MusicControllerTest : public audiotest::AudioTest {
protected:
    MusicController* Make() { return MusicController::Create(&scene->Root()); }
};

TEST_F(MusicControllerTest, StartsTheTrackWhenCreatedAndLoopsIt) {
    MusicController* m = Make();
    ASSERT_NE(m->_defaultMusic, nullptr);
    EXPECT_TRUE(m->_defaultMusic->isStream());
    EXPECT_EQ(m->_source->clip, m->_defaultMusic);
    EXPECT_TRUE(m->_source->isPlaying());
    Tick(150);  // 2.5 s of a 2 s track
    EXPECT_TRUE(m->_source->isPlaying());
    EXPECT_NEAR(m->_source->time(), 0.5f, 0.05f);
}

TEST_F(MusicControllerTest, CreatedWithMusicOffItWaitsForTheSetting) {
    Record().SetIsMusic(false);
    MusicController* m = Make();
    EXPECT_FALSE(m->_source->isPlaying());
    // A request sets the track and its volume but does not start it.
    m->_source->clip = nullptr;
    SoundManager::PlayMusic(MusicType::Default, 0.8f);
    EXPECT_EQ(m->_source->clip, m->_defaultMusic);
    EXPECT_FLOAT_EQ(m->_source->volume(), 0.8f);
    EXPECT_FALSE(m->_source->isPlaying());
    Record().SetIsMusic(true);
    EXPECT_TRUE(m->_source->isPlaying());
}

TEST_F(MusicControllerTest, MusicOffPausesAndOnResumesWhereItWas) {
    MusicController* m = Make();
    Tick(30);
    Record().SetIsMusic(false);
    EXPECT_FALSE(m->_source->isPlaying());
    EXPECT_TRUE(m->_source->IsPaused());
    Tick(60);
    Record().SetIsMusic(true);
    EXPECT_TRUE(m->_source->isPlaying());
    EXPECT_NEAR(m->_source->time(), 0.5f, 0.02f) << "resumed, not restarted";
    // Writing the setting again while it plays does not restart the track.
    Tick(30);
    Record().SetIsMusic(true);
    EXPECT_NEAR(m->_source->time(), 1.0f, 0.02f);
}

TEST_F(MusicControllerTest, AWindowPutAsideHoldsTheMusicUntilItComesBack) {
    MusicController* m = Make();
    Tick(30);
    engine::Application::NotifyPause(true);
    EXPECT_TRUE(m->_source->IsPaused());
    Tick(60);
    engine::Application::NotifyPause(false);
    EXPECT_TRUE(m->_source->isPlaying());
    EXPECT_NEAR(m->_source->time(), 0.5f, 0.02f) << "resumed, not restarted";

    // Music switched off while away stays off on return.
    engine::Application::NotifyPause(true);
    Record().SetIsMusic(false);
    engine::Application::NotifyPause(false);
    EXPECT_FALSE(m->_source->isPlaying());
    // And a track the player had off is not started by the window coming back.
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);
    EXPECT_FALSE(m->_source->isPlaying());
}

TEST_F(MusicControllerTest, MuteSilencesAndUnmuteBringsItBackWithoutRestarting) {
    MusicController* m = Make();
    Tick(30);
    SoundManager::SetMute(true);
    EXPECT_TRUE(m->_source->mute());
    EXPECT_TRUE(m->_source->isPlaying());
    Tick(30);
    SoundManager::SetMute(false);
    EXPECT_FALSE(m->_source->mute());
    EXPECT_TRUE(m->_source->isPlaying());
    EXPECT_NEAR(m->_source->time(), 1.0f, 0.02f);
    // Mute and the setting are independent: unmuting does not undo music off.
    Record().SetIsMusic(false);
    SoundManager::SetMute(true);
    SoundManager::SetMute(false);
    EXPECT_FALSE(m->_source->isPlaying());
}

TEST_F(MusicControllerTest, TheEndGameLowersTheMusicAndRaisesItAgain) {
    MusicController* m = Make();
    SoundManager::SetMusicVolume(0.3f, 0.7f);
    EXPECT_FLOAT_EQ(m->_source->volume(), 0.3f);
    EXPECT_TRUE(m->_source->isPlaying());
    SoundManager::SetMusicVolume(1.0f, 0.7f);
    EXPECT_FLOAT_EQ(m->_source->volume(), 1.0f);
}

TEST_F(MusicControllerTest, ARequestChoosesTheTrackByTypeOrTheDefault) {
    MusicController* m = Make();
    const auto other = AudioClip::Load("Sounds/Money", true);
    m->_clips = {{MusicType::Default, other}, {MusicType::Default, m->_defaultMusic}};
    SoundManager::PlayMusic(MusicType::Default, 1.0f);
    EXPECT_EQ(m->_source->clip, other) << "the first entry wins";
    EXPECT_TRUE(m->_source->isPlaying());
    m->_clips.clear();
    EXPECT_EQ(m->ClipByType(MusicType::Default), m->_defaultMusic);
}

TEST_F(MusicControllerTest, ANewControllersRequestReachesOnlyTheOnesAlreadyListening) {
    MusicController* first = Make();
    Tick(30);
    first->_source->SetVolume(0.5f);
    // The second starts its track when created, then asks the hub for the default track:
    // only the first hears it, and starts it again, taking the one music track back.
    MusicController* second = Make();
    EXPECT_FLOAT_EQ(first->_source->volume(), 1.0f);
    EXPECT_TRUE(first->_source->isPlaying());
    EXPECT_LT(first->_source->time(), 0.01f);
    EXPECT_FALSE(second->_source->isPlaying()) << "one music track at a time";
    // Disabled, the first no longer follows the setting: music on again starts the second.
    first->SetEnabled(false);
    Record().SetIsMusic(false);
    Record().SetIsMusic(true);
    EXPECT_TRUE(second->_source->isPlaying());
    EXPECT_FALSE(first->_source->isPlaying());
}

TEST_F(MusicControllerTest, WithoutAPlayerItLogsOnce) {
    testsupport::LogCapture logs;
    engine::SceneObject* obj = scene->CreateObject("Bare");
    obj->AddComponent<MusicController>();
    EXPECT_EQ(logs.Count("MusicController on Bare lacks an audio source: no music"), 1u);
    SoundManager::PlayMusic(MusicType::Default);
    Record().SetIsMusic(false);
    Record().SetIsMusic(true);
    SoundManager::SetMute(true);
    SoundManager::SetMusicVolume(0.2f);
}

}  // namespace
