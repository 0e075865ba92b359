#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "flow/ChangeStateButton.h"
#include "flow/GameManager.h"
#include "flow/UiManager.h"
#include "scene/GameScene.h"
#include "shared/TestSupport.h"

using UITemplate::GameManager;
using UITemplate::GameState;
using S = UITemplate::GameState;

namespace {

class ScreenSwaps : public testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetGame();
        scene = std::make_unique<engine::Scene>();
        BuildGameScene(*scene);
        switcher = scene->Find("Canvas")->GetComponent<UITemplate::UiManager>();
    }
    void TearDown() override {
        scene.reset();
        testsupport::ResetGame();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene->Tick(1.0 / 60);
    }
    // Runs frames until no swap holds the lock; false after `seconds`.
    bool Settle(double seconds = 3.0) {  // the home intro runs over two seconds
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            scene->Tick(1.0 / 60);
            if (!GameManager::GetBlockChangeGameState()) return true;
        }
        return false;
    }
    void GoTo(GameState s) {
        GameManager::SetGameState(s);
        ASSERT_EQ(GameManager::GetGameState(), s);
        ASSERT_TRUE(Settle());
    }
    engine::SceneObject* Panel(GameState s) const { return switcher->Panel(s); }
    bool Active(GameState s) const { return Panel(s) && Panel(s)->ActiveSelf(); }
    std::string AnimState(GameState s) const {
        return Panel(s)->GetComponent<engine::Animator>()->CurrentStateName();
    }
    // The states whose panels are active, in enum order.
    std::vector<GameState> Visible() const {
        std::vector<GameState> out;
        for (int i = 1; i < UITemplate::GAME_STATE_COUNT; ++i)
            if (Active(static_cast<GameState>(i))) out.push_back(static_cast<GameState>(i));
        return out;
    }
    // Buttons by their name on a screen: the screens name each button once, so the test
    // does not depend on how a screen nests them.
    void Click(GameState screen, const std::string& name) {
        engine::SceneObject* o = Panel(screen)->FindByName(name, false);
        ASSERT_NE(o, nullptr) << name;
        auto* button = o->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << name;
        button->onClick.Raise();
    }

    std::unique_ptr<engine::Scene> scene;
    UITemplate::UiManager* switcher = nullptr;
};

TEST_F(ScreenSwaps, TheGameOpensOnHomeWithItsFirstShow) {
    testsupport::LogCapture log;
    EXPECT_EQ(GameManager::GetGameState(), S::None);
    for (int i = 1; i < UITemplate::GAME_STATE_COUNT; ++i) {
        SCOPED_TRACE(UITemplate::GameStateName(static_cast<GameState>(i)));
        ASSERT_NE(Panel(static_cast<GameState>(i)), nullptr);
        EXPECT_FALSE(Active(static_cast<GameState>(i)));
    }
    Frames(1);
    EXPECT_EQ(GameManager::GetGameState(), S::Home);
    EXPECT_EQ(log.lines, std::vector<std::string>{"None "});
    EXPECT_EQ(Visible(), std::vector<GameState>{S::Home});
    EXPECT_TRUE(GameManager::GetBlockChangeGameState());
    EXPECT_FALSE(engine::CanvasGroup::BlocksRaycasts(*Panel(S::Home)));  // no taps while it moves
    Frames(1);
    EXPECT_EQ(AnimState(S::Home), "firstShow");

    // The animation really plays: Home's intro keeps the screen clear for a moment (the
    // mascot is set up meanwhile), then fades it in.
    Frames(18);
    const float alpha = engine::CanvasGroup::EffectiveAlpha(*Panel(S::Home));
    EXPECT_GT(alpha, 0.1f);
    EXPECT_LT(alpha, 0.95f);
    EXPECT_TRUE(GameManager::GetBlockChangeGameState());
    ASSERT_TRUE(Settle());
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(*Panel(S::Home)), 1.0f);
    EXPECT_TRUE(engine::CanvasGroup::BlocksRaycasts(*Panel(S::Home)));

    // A later return home plays the ordinary show.
    GoTo(S::Settings);
    EXPECT_EQ(Visible(), std::vector<GameState>{S::Settings});
    GoTo(S::Home);
    EXPECT_EQ(AnimState(S::Home), "show");
}

TEST_F(ScreenSwaps, ChangesDuringASwapAreIgnored) {
    Frames(1);
    ASSERT_TRUE(Settle());
    Click(S::Home, "NewGameButton");
    EXPECT_EQ(GameManager::GetGameState(), S::Packages);
    // The trigger is set now and taken in the frame's animate step.
    EXPECT_TRUE(Panel(S::Home)->GetComponent<engine::Animator>()->IsTriggerSet("hide"));
    Frames(3);
    EXPECT_EQ(AnimState(S::Home), "hide");
    Click(S::Home, "SettingsButton");
    engine::Input::PushKey(engine::Key::Escape, true);
    Frames(1);
    engine::Input::PushKey(engine::Key::Escape, false);
    Frames(1);
    EXPECT_EQ(GameManager::GetGameState(), S::Packages);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Visible(), std::vector<GameState>{S::Packages});

    // Once the swap is over the back key works, after the frame's other work.
    engine::Input::PushKey(engine::Key::Escape, true);
    Frames(1);
    engine::Input::PushKey(engine::Key::Escape, false);
    Frames(1);
    EXPECT_EQ(GameManager::GetGameState(), S::Home);
}

TEST_F(ScreenSwaps, TheOldPanelHidesBeforeTheNewOneShows) {
    Frames(1);
    ASSERT_TRUE(Settle());
    GameManager::SetGameState(S::Statistics);
    int bothVisible = 0, frames = 0;
    bool statisticsSeen = false, homeGoneFirst = false;
    while (GameManager::GetBlockChangeGameState() && frames++ < 120) {
        Frames(1);
        if (Active(S::Home) && Active(S::Statistics)) ++bothVisible;
        if (Active(S::Statistics) && !statisticsSeen) {
            statisticsSeen = true;
            homeGoneFirst = !Active(S::Home);
        }
    }
    EXPECT_EQ(bothVisible, 0);
    EXPECT_TRUE(homeGoneFirst);
    // 0.25 s of hiding and 0.3 s of showing, a frame or two each for the hand-over.
    EXPECT_GE(frames, 33);
    EXPECT_LE(frames, 40);
}

TEST_F(ScreenSwaps, SettingsStaysUnderLanguagesAndRate) {
    Frames(1);
    ASSERT_TRUE(Settle());
    GoTo(S::Settings);
    GoTo(S::Languages);
    EXPECT_EQ(Visible(), (std::vector<GameState>{S::Settings, S::Languages}));
    EXPECT_EQ(AnimState(S::Settings), "show");  // not hidden
    GoTo(S::Settings);
    EXPECT_EQ(Visible(), std::vector<GameState>{S::Settings});
    EXPECT_EQ(AnimState(S::Settings), "show");
    GoTo(S::Rate);
    EXPECT_EQ(Visible(), (std::vector<GameState>{S::Settings, S::Rate}));
    Click(S::Rate, "BackButton");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(GameManager::GetGameState(), S::Settings);
    EXPECT_EQ(Visible(), std::vector<GameState>{S::Settings});
}

TEST_F(ScreenSwaps, EveryScreenStaysUnderThePlatformMessage) {
    Frames(1);
    ASSERT_TRUE(Settle());
    GoTo(S::LeaderBoards);
    GoTo(S::GamePlatformMessage);
    EXPECT_EQ(Visible(), (std::vector<GameState>{S::LeaderBoards, S::GamePlatformMessage}));
    GameManager::ToLastState();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(GameManager::GetGameState(), S::LeaderBoards);
    EXPECT_EQ(Visible(), std::vector<GameState>{S::LeaderBoards});
}

TEST_F(ScreenSwaps, APanelLeftUnderAnOverlayIsPutAwayWhenTheFlowMovesOn) {
    Frames(1);
    ASSERT_TRUE(Settle());
    GoTo(S::Settings);
    GoTo(S::Languages);
    GoTo(S::GamePlatformMessage);  // overlays stack
    EXPECT_EQ(Visible(), (std::vector<GameState>{S::Settings, S::Languages, S::GamePlatformMessage}));
    GoTo(S::Home);
    EXPECT_EQ(Visible(), std::vector<GameState>{S::Home});
}

TEST_F(ScreenSwaps, EnteringHomeRestoresNormalSpeed) {
    Frames(1);
    ASSERT_TRUE(Settle());
    GoTo(S::Packages);
    engine::Time::timeScale = 0.0f;
    GameManager::SetGameState(S::Home);
    ASSERT_TRUE(Settle());  // the swaps run in real time
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

// Subscribes after the screen switcher and asks for another state at once.
TEST_F(ScreenSwaps, AChangeRequestedInsideTheSwitchIsIgnored) {
    Frames(1);
    ASSERT_TRUE(Settle());
    GameManager::OnGameStateChanged.Add(this, [](GameState, GameState now) {
        if (now == S::Packages) GameManager::SetGameState(S::Settings);
    });
    GameManager::SetGameState(S::Packages);
    GameManager::OnGameStateChanged.Remove(this);
    EXPECT_EQ(GameManager::GetGameState(), S::Packages);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Visible(), std::vector<GameState>{S::Packages});
}

TEST_F(ScreenSwaps, StateButtonsByValueByNameAndBack) {
    Frames(1);
    ASSERT_TRUE(Settle());
    Click(S::Home, "NewGameButton");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(GameManager::GetGameState(), S::Packages);
    Click(S::Packages, "BackButton");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(GameManager::GetGameState(), S::Home);
    // Package cards and level tiles are the selection screens' own; go past them.
    GoTo(S::Packages);
    GoTo(S::Levels);
    GoTo(S::GamePlay);
    Click(S::GamePlay, "PauseButton");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(GameManager::GetGameState(), S::Pause);
    Click(S::Pause, "HomeButton");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(GameManager::GetGameState(), S::Home);

    // Wired by hand, by name in any letter case.
    auto* byName = scene->CreateObject("ByName")->AddComponent<UITemplate::ChangeStateButton>();
    byName->ChangeStateTo(std::string("gameplay"));
    EXPECT_EQ(GameManager::GetGameState(), S::GamePlay);
    ASSERT_TRUE(Settle());
    testsupport::LogCapture log;
    byName->ChangeStateTo(std::string("Nowhere"));
    EXPECT_EQ(GameManager::GetGameState(), S::GamePlay);
    EXPECT_TRUE(log.Contains("no game state is named \"Nowhere\""));

    // A button with neither a state nor back adds no click handler.
    engine::SceneObject* plain = scene->CreateObject("Plain");
    auto* button = plain->AddComponent<engine::Button>();
    plain->AddComponent<UITemplate::ChangeStateButton>();
    EXPECT_EQ(button->onClick.Count(), 0u);
}

TEST_F(ScreenSwaps, APanelThatNeverFinishesCannotHoldTheLock) {
    Frames(1);
    ASSERT_TRUE(Settle());
    // An animator without a hide state: its trigger is never taken.
    engine::SceneObject* odd = scene->CreateObject("Odd");
    odd->AddComponent<engine::Animator>()->AddState("idle", nullptr);
    odd->SetActive(false);
    switcher->SetPanel(S::Wheel, odd);
    // And a panel without any animator.
    engine::SceneObject* bare = scene->CreateObject("Bare");
    bare->SetActive(false);
    switcher->SetPanel(S::Rank, bare);

    GoTo(S::Rank);
    EXPECT_TRUE(bare->ActiveSelf());
    testsupport::LogCapture log;
    GameManager::SetGameState(S::Wheel);
    EXPECT_FALSE(Settle(2.9));
    EXPECT_TRUE(Settle(0.3));
    EXPECT_TRUE(log.Contains("the show animation of Odd did not end"));
    GameManager::SetGameState(S::Home);
    EXPECT_FALSE(Settle(2.9));
    EXPECT_TRUE(Settle(0.8));  // the rest of the wait, then Home's own show
    EXPECT_TRUE(log.Contains("the hide animation of Odd did not end"));
    EXPECT_EQ(Visible(), std::vector<GameState>{S::Home});
}

TEST_F(ScreenSwaps, DisablingTheSwitcherMidSwapReleasesTheLock) {
    Frames(1);
    EXPECT_TRUE(GameManager::GetBlockChangeGameState());
    switcher->SetEnabled(false);
    EXPECT_FALSE(GameManager::GetBlockChangeGameState());
    EXPECT_TRUE(engine::CanvasGroup::BlocksRaycasts(*Panel(S::Home)));
    // Without its routines it still swaps the panels, at once.
    GameManager::SetGameState(S::Settings);
    EXPECT_EQ(Visible(), std::vector<GameState>{S::Settings});
}

// A screen destroyed on its own (a panel rebuilt) is forgotten: the next swap leaves
// from nothing instead of reaching into the freed panel, and disabling the switcher
// mid-swap touches only the panels that are still there.
TEST_F(ScreenSwaps, ADestroyedPanelIsForgotten) {
    Frames(1);
    ASSERT_TRUE(Settle());
    GoTo(S::Settings);
    engine::SceneObject::DestroyImmediate(Panel(S::Settings));
    EXPECT_EQ(Panel(S::Settings), nullptr);
    GoTo(S::Home);
    EXPECT_EQ(Visible(), std::vector<GameState>{S::Home});

    GoTo(S::Packages);
    GameManager::SetGameState(S::Levels);
    Frames(1);
    engine::SceneObject::DestroyImmediate(Panel(S::Packages));
    switcher->SetEnabled(false);
    EXPECT_FALSE(GameManager::GetBlockChangeGameState());
    EXPECT_EQ(Panel(S::Packages), nullptr);
}

}  // namespace
