// The level-clear screen as the game builds it, on a bare panel: what it shows when it
// opens, when the stars come in and with which clips, and what its buttons raise.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameEvents.h"
#include "flow/GameManager.h"
#include "flow/Sound.h"
#include "progress/GamePresets.h"
#include "progress/LevelGroup.h"
#include "progress/Scores.h"
#include "progress/screens/LevelClearManager.h"
#include "scene/LevelClearScreen.h"
#include "shared/TestSupport.h"

using UITemplate::GameEvents;
using UITemplate::GameManager;
using UITemplate::LevelClearManager;
using State = UITemplate::GameState;

namespace {

// Loads any file as a clip, so the clips can be told apart by name.
class NamedClipDevice : public engine::SilentAudioDevice {
public:
    // The path is ignored, so no sound files are needed. Each load gets a new handle, starting at
    // 1, and a length of 0.1 seconds.
    std::optional<Loaded> Load(const std::filesystem::path&, bool) override {
        return Loaded{++handles_, 0.1f};
    }

private:
    int handles_ = 0;
};

// One clip request, with its time in game seconds since the screen was last opened.
struct Played {
    std::string clip;
    double at;
};

// Builds the panel closed, then lets each test open it with chosen move counts and step the scene
// frame by frame. Clip requests are recorded through the static sound signal instead of being
// heard, so the tests can compare their names and times.
class LevelClearTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetGame();
        engine::AudioDevice::Install(std::make_unique<NamedClipDevice>());
        // Emptied after the device is swapped, so that clips cached by an earlier test are loaded
        // again through this one.
        engine::AudioClip::ClearCache();
        // The fixture's address is the key for this listener, and TearDown removes it by the same
        // key. The volume and loop checks run for every clip in every test.
        UITemplate::SoundManager::PlaySoundClipAction.Add(
            this, [this](const std::shared_ptr<engine::AudioClip>& clip, float volume, bool loop) {
                EXPECT_EQ(volume, 1.0f);
                EXPECT_FALSE(loop);
                played.push_back({clip ? clip->name() : "(none)", engine::Time::time - opened});
            });

        scene = std::make_unique<engine::Scene>();
        auto* presets = scene->CreateObject("Presets")->AddComponent<UITemplate::GamePresets>();
        group = std::make_shared<UITemplate::LevelGroup>();
        group->LevelGroupName = "Easy";
        // Five levels make level 5 the last one, which the next-button test relies on.
        group->TotalLevel = 5;
        presets->Difficulties = {group};
        auto* clips = scene->CreateObject("Sound")->AddComponent<Sound>();
        clips->Star1 = engine::AudioClip::FromFile("star1.ogg");
        clips->Star2 = engine::AudioClip::FromFile("star2.ogg");
        clips->Star3 = engine::AudioClip::FromFile("star3.ogg");

        // The panel as the game scene makes it: a title and a content area.
        panel = scene->CreateObject("LevelClear");
        panel->Rect().Stretch();
        scene->CreateObject("Title", panel);
        scene->CreateObject("Content", panel)->Rect().Stretch();
        // Closed before the screen is built, so that the opening happens in Open(), once the move
        // counts are set.
        panel->SetActive(false);
        LevelClearScreen::Build(panel);
        // The panel is inactive at this point, so the search has to include inactive objects.
        manager = panel->GetComponentInChildren<LevelClearManager>(true);
        ASSERT_NE(manager, nullptr);
        UITemplate::Scores::Instance().CurrentLevelIndex = 2;
    }
    void TearDown() override {
        // The scene goes first, while the listener and the clips its objects may use still exist.
        // The static move counts are zeroed afterwards because they would outlive the fixture.
        scene.reset();
        UITemplate::SoundManager::PlaySoundClipAction.Remove(this);
        engine::AudioClip::ClearCache();
        engine::AudioDevice::Install(std::make_unique<engine::SilentAudioDevice>());
        LevelClearManager::Move = 0;
        LevelClearManager::DesignMove = 0;
        testsupport::ResetGame();
    }

    // The order matters: the counts are static inputs and must be in place before the panel is
    // activated. The record and the start time are reset before that too, so anything played
    // during activation is kept and timed from zero.
    void Open(int moves, int design) {
        LevelClearManager::Move = moves;
        LevelClearManager::DesignMove = design;
        played.clear();
        opened = engine::Time::time;
        panel->SetActive(true);
    }
    void Seconds(double s) {
        // Adding 0.5 rounds to the nearest frame, so 0.6 seconds gives 36 ticks even if the
        // product falls just below 36.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) scene->Tick(1.0 / 60);
    }
    engine::SceneObject* Full(int i) const {
        return panel->Find("Content/Card/Stars/Star" + std::to_string(i + 1) + "/Full");
    }
    // A missing star or image gives -1, which can't be mistaken for a fully transparent star at 0.
    float Alpha(int i) const {
        const engine::SceneObject* full = Full(i);
        const auto* image = full ? full->GetComponent<engine::Image>() : nullptr;
        return image ? image->color.a : -1.0f;
    }
    bool Shown(int i) const { return Full(i) && Full(i)->ActiveSelf(); }
    // Stars drawn now: shown and not transparent.
    int StarsShown() const {
        // A star that is still fading in doesn't count; its alpha must be above 0.99.
        int n = 0;
        for (int i = 0; i < 3; ++i) n += Shown(i) && Alpha(i) > 0.99f ? 1 : 0;
        return n;
    }
    std::string Text(const std::string& path) const {
        const engine::SceneObject* o = panel->Find("Content/Card/" + path);
        const auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        // A wrong path comes back as the text itself, so a failed comparison names the object that
        // wasn't found.
        return text ? text->text() : "(no text at " + path + ")";
    }

    std::unique_ptr<engine::Scene> scene;
    std::shared_ptr<UITemplate::LevelGroup> group;
    engine::SceneObject* panel = nullptr;
    LevelClearManager* manager = nullptr;
    std::vector<Played> played;
    double opened = 0;
};

TEST_F(LevelClearTest, ShowsTheStarsOfTheStarRule) {
    struct Case {
        int design, moves, stars;
    };
    // The rows fit limits of 1.2 and 1.5 times the design count. For a design of 10, up to 12
    // moves earn three stars, 13 to 15 earn two and 16 earns one. For a design of 5, 6 moves are
    // exactly on the first limit and 8 are past 7.5. Beating the design, as with 2 moves of 3,
    // still gives three.
    const Case cases[] = {
        {10, 10, 3}, {10, 12, 3}, {10, 13, 2}, {10, 15, 2}, {10, 16, 1}, {7, 8, 3}, {7, 9, 2},
        {5, 6, 3},   {5, 7, 2},   {5, 8, 1},   {2, 3, 2},   {1, 1, 3},   {1, 2, 1}, {3, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.moves) + " moves of " + std::to_string(c.design));
        // The table lists the design first, but Open() takes the moves first.
        Open(c.moves, c.design);
        Seconds(2.0);
        EXPECT_EQ(StarsShown(), c.stars);
        EXPECT_EQ(played.size(), static_cast<std::size_t>(c.stars));
        // Stars that weren't earned must stay inactive, not just transparent.
        for (int i = c.stars; i < 3; ++i) EXPECT_FALSE(Shown(i)) << "star " << i;
        panel->SetActive(false);
    }
}

TEST_F(LevelClearTest, StarsComeInOneByOneInGameTimeWithRisingClips) {
    Open(12, 10);
    EXPECT_EQ(StarsShown(), 0) << "all hidden as the screen opens";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Alpha(i), 0.0f);
    Seconds(2.0);
    ASSERT_EQ(played.size(), 3u);
    const char* clips[] = {"star1", "star2", "star3"};
    const double times[] = {0.5, 0.8, 1.4};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(played[i].clip, clips[i]);
        // The tolerance is one and a half frames, 0.025 seconds, because a star can only start on
        // a tick.
        EXPECT_NEAR(played[i].at, times[i], 1.5 / 60) << "star " << i;
    }
    EXPECT_EQ(StarsShown(), 3);

    // Game time: with the game stopped, the stars wait.
    panel->SetActive(false);
    // Sixty ticks at time scale 0 bring no star. After the scale is restored, 0.6 seconds pass the
    // first star's 0.5 but not the second's 0.8, so exactly one clip is expected.
    engine::Time::timeScale = 0;
    Open(12, 10);
    Seconds(1.0);
    EXPECT_TRUE(played.empty());
    engine::Time::timeScale = 1;
    Seconds(0.6);
    EXPECT_EQ(played.size(), 1u);
}

TEST_F(LevelClearTest, EachOpeningStartsAfreshAndClosingStopsTheStars) {
    Open(10, 10);
    Seconds(2.0);
    ASSERT_EQ(StarsShown(), 3);
    panel->SetActive(false);

    // One star after three is the telling order: any star left over from the first opening would
    // raise the count.
    Open(16, 10);
    EXPECT_EQ(StarsShown(), 0) << "the last opening's stars are gone";
    Seconds(2.0);
    EXPECT_EQ(StarsShown(), 1);
    panel->SetActive(false);

    Open(10, 10);
    // Closing at 0.6 seconds falls between the first star and the second, so two stars are still
    // pending when the panel goes.
    Seconds(0.6);  // the first star only
    panel->SetActive(false);
    Seconds(2.0);
    EXPECT_EQ(played.size(), 1u) << "no star plays once the screen has closed";
}

TEST_F(LevelClearTest, ShowsTheMovesAndTheBestThatAlreadyCountsTheWin) {
    // Stores 7 as the best for level 2, the level SetUp made current. Opening with 9 moves must
    // then show both numbers, each in its own row.
    group->SetLevelCompleted(2, 0, 3, 7);
    Open(9, 8);
    EXPECT_EQ(Text("MovesRow/MovesValue"), "9");
    EXPECT_EQ(Text("BestMovesRow/BestMovesValue"), "7");
    panel->SetActive(false);

    // A level without a stored best (a win in 1000 moves or more is never stored).
    UITemplate::Scores::Instance().CurrentLevelIndex = 3;
    // With nothing stored for level 3 the best row reads 1000, even though this win took more
    // moves than that.
    Open(1200, 8);
    EXPECT_EQ(Text("MovesRow/MovesValue"), "1200");
    EXPECT_EQ(Text("BestMovesRow/BestMovesValue"), "1000");
}

TEST_F(LevelClearTest, TheNextButtonShowsBeforeThePackagesLastLevelOnly) {
    const struct {
        int level;
        bool next;
    } cases[] = {{1, true}, {4, true}, {5, false}};
    for (const auto& c : cases) {
        UITemplate::Scores::Instance().CurrentLevelIndex = c.level;
        Open(3, 3);
        const engine::SceneObject* button = panel->Find("Content/Card/NextButton");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->ActiveSelf(), c.next) << "level " << c.level;
        panel->SetActive(false);
    }
}

TEST_F(LevelClearTest, ButtonsRaiseTheirSignalsOnlyWhenTheScreenIsSettled) {
    int next = 0, restart = 0;
    GameEvents::OnNextLevelAction.Add(this, [&] { ++next; });
    GameEvents::OnRestartAction.Add(this, [&] { ++restart; });
    // The buttons are called directly on the manager, so the state has to be LevelClear first for
    // the signals to go out.
    GameManager::SetGameState(State::LevelClear);
    Open(3, 3);
    manager->NextLevel();
    manager->Restart();
    EXPECT_EQ(next, 1);
    EXPECT_EQ(restart, 1);

    // While a swap holds the state, a second tap must not advance the level again.
    GameManager::SetBlockChangeGameState(true);
    manager->NextLevel();
    manager->Restart();
    // The block is lifted before the state changes, so the last tap is refused because of the
    // state alone.
    GameManager::SetBlockChangeGameState(false);
    // ... nor once the screen is on its way out.
    GameManager::SetGameState(State::GamePlay);
    manager->NextLevel();
    EXPECT_EQ(next, 1);
    EXPECT_EQ(restart, 1);
    // The handlers hold references to this test's local counters, while the signals are static.
    // They must be removed before the function returns.
    GameEvents::OnNextLevelAction.Remove(this);
    GameEvents::OnRestartAction.Remove(this);
}

}  // namespace
