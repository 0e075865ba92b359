/*
 * Checks how a SoundController answers the hub: one-shots go to _source, loops to _loopSource, and
 * the sound setting, mute and volume act on both. Tests send requests through SoundManager and
 * change settings through Record, then look at the players at once or after Tick has moved time
 * on. The spy fixture runs the same controller against a recording device, to see single voices
 * and their final volumes, which the players' own state does not show.
 */
#include "audio/SoundController.h"

#include <gtest/gtest.h>

#include "audio/AudioTestSupport.h"
#include "audio/SoundManager.h"
#include "engine/SceneObject.h"
#include "engine/audio/AudioClip.h"

using engine::AudioClip;
using UITemplate::SoundController;
using UITemplate::SoundManager;
using UITemplate::SoundType;

namespace {

class SoundControllerTest : public audiotest::AudioTest {
protected:
    // The controller hangs under the scene's root, so TearDown destroys it together with the
    // scene.
    SoundController* Make() {
        SoundController* c = SoundController::Create(&scene->Root());
        // The shipped list, over this test's tones: Button, Money and Wheel exist here.
        EXPECT_NE(c->ClipByType(SoundType::Wheel), nullptr);
        return c;
    }
};

TEST_F(SoundControllerTest, ClipsByTypeFallBackToTheDefaultAndTheFirstEntryWins) {
    SoundController* c = Make();
    const auto button = AudioClip::Load("Sounds/Button");
    const auto money = AudioClip::Load("Sounds/Money");
    const auto tick = AudioClip::Load("Sounds/Tick");
    EXPECT_EQ(c->_defaultSound, button);
    EXPECT_EQ(c->ClipByType(SoundType::Money), money);
    EXPECT_EQ(c->ClipByType(SoundType::RankUp), button) << "no RankUp tone here: the default";

    // The lookup reads these fields at the time of the call, so they can be swapped on a live
    // controller. Money now has two entries and gives tick, the first; Wheel has none and gives
    // the new default, money.
    c->_clips = {{SoundType::Money, tick}, {SoundType::Money, button}};
    c->_defaultSound = money;
    EXPECT_EQ(c->ClipByType(SoundType::Money), tick);
    EXPECT_EQ(c->ClipByType(SoundType::Wheel), money);
}

TEST_F(SoundControllerTest, EffectsPlayOnTheirPlayers) {
    SoundController* c = Make();
    SoundManager::Play(SoundType::Button, 0.7f);
    EXPECT_TRUE(c->_source->isPlaying());
    EXPECT_FALSE(c->_loopSource->isPlaying());

    SoundManager::Play(SoundType::Wheel, 1.0f, true);
    EXPECT_TRUE(c->_loopSource->isPlaying());
    EXPECT_EQ(c->_loopSource->clip, AudioClip::Load("Sounds/Wheel"));
    // Sixty frames are 1 s: the loop has wrapped at 0.36 and 0.72 s and is in its third round.
    Tick(60);  // a second: the 0.36 s tick goes round
    EXPECT_TRUE(c->_loopSource->isPlaying());
    EXPECT_FALSE(c->_source->isPlaying()) << "the 0.2 s one-shot is over";

    // The clip holder's clips come by clip (the holder keeps them loaded).
    const auto tick = AudioClip::Load("Sounds/Tick");
    SoundManager::Play(tick);
    EXPECT_TRUE(c->_source->isPlaying());
    SoundManager::StopSoundLooping();
    EXPECT_FALSE(c->_loopSource->isPlaying());
    EXPECT_TRUE(c->_source->isPlaying()) << "stopping the loop leaves one-shots alone";
    // A missing clip is silent.
    SoundManager::Play(std::shared_ptr<AudioClip>(), 1.0f, true);
    EXPECT_FALSE(c->_loopSource->isPlaying());
}

TEST_F(SoundControllerTest, ASecondLoopReplacesTheFirstFromItsStart) {
    SoundController* c = Make();
    SoundManager::Play(SoundType::Wheel, 1.0f, true);
    // Twelve frames are 0.2 s, still inside the first 0.36 s round, so the position reads above
    // 0.15. A reading near 0 after the next request then proves a fresh start, not a wrapped loop.
    Tick(12);
    EXPECT_GT(c->_loopSource->time(), 0.15f);
    SoundManager::Play(SoundType::Money, 0.5f, true);
    EXPECT_EQ(c->_loopSource->clip, AudioClip::Load("Sounds/Money"));
    EXPECT_FLOAT_EQ(c->_loopSource->volume(), 0.5f);
    EXPECT_LT(c->_loopSource->time(), 0.01f);
    EXPECT_TRUE(c->_loopSource->loop());
}

TEST_F(SoundControllerTest, SoundOffDropsRequestsAndTurningItOnStartsNothing) {
    SoundController* c = Make();
    // No frame passes between the setting and the requests: the change has to take effect within
    // this call.
    Record().SetIsSound(false);
    SoundManager::Play(SoundType::Wheel, 1.0f, true);
    SoundManager::Play(SoundType::Button);
    SoundManager::Play(AudioClip::Load("Sounds/Tick"));
    EXPECT_FALSE(c->_source->isPlaying());
    EXPECT_FALSE(c->_loopSource->isPlaying());
    Record().SetIsSound(true);
    EXPECT_FALSE(c->_loopSource->isPlaying()) << "the dropped wheel does not start later";
    SoundManager::Play(SoundType::Button);
    EXPECT_TRUE(c->_source->isPlaying());
}

TEST_F(SoundControllerTest, SoundOffStopsTheLoopAndTheOneShotsAtOnce) {
    SoundController* c = Make();
    SoundManager::Play(SoundType::Wheel, 1.0f, true);
    SoundManager::Play(SoundType::Money);
    SoundManager::Play(SoundType::Button);
    // Both players are checked without a Tick, so neither has simply run out: Money lasts 0.4 s
    // and Button 0.2 s.
    Record().SetIsSound(false);
    EXPECT_FALSE(c->_loopSource->isPlaying());
    EXPECT_FALSE(c->_source->isPlaying());
    Record().SetIsSound(true);
    EXPECT_FALSE(c->_loopSource->isPlaying()) << "a stopped loop is not restarted";
}

TEST_F(SoundControllerTest, CreatedWithSoundOffAndRemembersNothing) {
    Record().SetIsSound(false);
    // The setting was changed before the controller existed, so no event told it; it has to read
    // the record itself.
    SoundController* c = Make();
    SoundManager::Play(SoundType::Button);
    EXPECT_FALSE(c->_source->isPlaying());
}

TEST_F(SoundControllerTest, MuteSilencesWithoutStopping) {
    SoundController* c = Make();
    SoundManager::Play(SoundType::Wheel, 1.0f, true);
    SoundManager::SetMute(true);
    EXPECT_TRUE(c->_source->mute());
    EXPECT_TRUE(c->_loopSource->mute());
    EXPECT_TRUE(c->_loopSource->isPlaying());
    Tick(30);
    SoundManager::SetMute(false);
    EXPECT_FALSE(c->_loopSource->mute());
    EXPECT_TRUE(c->_loopSource->isPlaying());
    // Half a second into a 0.36 s loop is one round and about 0.14 s more. A restart on unmuting
    // would read 0.
    EXPECT_GT(c->_loopSource->time(), 0.0f);
}

TEST_F(SoundControllerTest, ADisabledControllerHearsNothing) {
    SoundController* c = Make();
    c->SetEnabled(false);
    SoundManager::Play(SoundType::Wheel, 1.0f, true);
    EXPECT_FALSE(c->_loopSource->isPlaying());
    // Enabling has to subscribe it again: the same request that was lost above must now play.
    c->SetEnabled(true);
    SoundManager::Play(SoundType::Wheel, 1.0f, true);
    EXPECT_TRUE(c->_loopSource->isPlaying());
}

TEST_F(SoundControllerTest, WithoutPlayersItLogsOnceAndStaysQuiet) {
    testsupport::LogCapture logs;
    engine::SceneObject* obj = scene->CreateObject("Bare");
    // Added directly and not through Create, so it has no players. The calls after the log check
    // have no result to compare; they pass by returning.
    obj->AddComponent<SoundController>();
    EXPECT_EQ(logs.Count("SoundController on Bare lacks an audio source: effects stay silent"), 1u);
    SoundManager::Play(SoundType::Button);
    SoundManager::Play(SoundType::Wheel, 1.0f, true);
    SoundManager::SetMute(true);
    SoundManager::StopSoundLooping();
    SoundManager::SetSoundVolume(0.5f);
    Record().SetIsSound(false);
}

// The calls that reach the sound system.
class SoundControllerSpyTest : public SoundControllerTest {
protected:
    // SetUp asks this virtual, so the base fixture installs the spy. Its voices do not run out, so
    // these tests need no Tick.
    bool UseSpy() const override { return true; }
};

TEST_F(SoundControllerSpyTest, OneShotsOverlapAndTheLoopIsReplaced) {
    Make();
    SoundManager::Play(SoundType::Button, 0.7f);
    SoundManager::Play(SoundType::Button, 0.7f);
    SoundManager::Play(SoundType::Wheel, 1.0f, true);
    EXPECT_EQ(spy->Sounding(), (std::vector<std::string>{"Button 0.70", "Button 0.70", "Wheel 1.00 loop"}));
    // The new loop stops the Wheel voice and starts another, while the two Button voices go on.
    SoundManager::Play(SoundType::Money, 0.6f, true);
    EXPECT_EQ(spy->Sounding(), (std::vector<std::string>{"Button 0.70", "Button 0.70", "Money 0.60 loop"}));
    // The same clip without the loop flag gets a voice of its own beside the looping one. That
    // makes four live voices, and switching sound off must stop them all.
    SoundManager::Play(SoundType::Money, 0.6f);
    EXPECT_EQ(spy->Sounding().back(), "Money 0.60");
    Record().SetIsSound(false);
    EXPECT_TRUE(spy->Sounding().empty());
}

TEST_F(SoundControllerSpyTest, TheSoundVolumeScalesEveryEffect) {
    Make();
    SoundManager::Play(SoundType::Wheel, 0.8f, true);
    // The volume heard is the request's times the sound volume: 0.8 x 0.5 = 0.40 for the loop
    // already running, 0.6 x 0.5 = 0.30 for the button started afterwards.
    SoundManager::SetSoundVolume(0.5f);
    SoundManager::Play(SoundType::Button, 0.6f);
    EXPECT_EQ(spy->Sounding(), (std::vector<std::string>{"Wheel 0.40 loop", "Button 0.30"}));
    // Mute takes the volumes to zero but leaves the voices live, so both are still listed.
    SoundManager::SetMute(true);
    EXPECT_EQ(spy->Sounding(), (std::vector<std::string>{"Wheel 0.00 loop", "Button 0.00"}));
    SoundManager::SetMute(false);
    SoundManager::SetSoundVolume(1.0f);
    // Back at full volume, each voice returns to its own 0.80 or 0.60, so the requested volume
    // must be kept apart from the scaled one.
    EXPECT_EQ(spy->Sounding(), (std::vector<std::string>{"Wheel 0.80 loop", "Button 0.60"}));
}

}  // namespace
