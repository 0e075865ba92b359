/*
 * Checks when the wheel screen opens without being asked for. A controller on a live scene adds up
 * frame time in _prepareTime and, once the sum has gone past _wheelShowTime, asks GameManager for
 * the Wheel state. The tests step the scene and read both the count and the game state. That
 * state, the run flags and the scores are global, so each test starts and ends with a reset.
 */
#include "progress/screens/WheelController.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/RunState.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "flow/GameManager.h"
#include "progress/Scores.h"
#include "shared/TestSupport.h"

namespace {

using UITemplate::GameManager;
using UITemplate::GameState;
using UITemplate::WheelController;

class WheelControllerTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetGame();
        scene = std::make_unique<engine::Scene>();
        controller = scene->CreateObject("GameManager")->AddComponent<WheelController>();
        controller->_wheelShowTime = 0.5f;
        GameManager::SetGameState(GameState::Home);
    }
    void TearDown() override {
        // The scene, and the controller with it, goes before the shared state is reset.
        scene.reset();
        testsupport::ResetGame();
    }
    // Sixteenths of a second add up exactly, so the edge at 0.5 s is met, not crossed by
    // rounding.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) scene->Tick(1.0 / 16);
    }

    std::unique_ptr<engine::Scene> scene;
    WheelController* controller = nullptr;
};

TEST_F(WheelControllerTest, OpensWhenTheTimeIsPassedNotWhenItIsReached) {
    Steps(8);
    // Eight steps make exactly 0.5, equal to the show time, and the state is still Home; the ninth
    // makes 0.5625.
    EXPECT_EQ(controller->_prepareTime, 0.5f);
    EXPECT_EQ(GameManager::GetGameState(), GameState::Home);
    Steps(1);
    EXPECT_EQ(GameManager::GetGameState(), GameState::Wheel);
}

TEST_F(WheelControllerTest, ARefusedChangeIsTriedAgainNextFrame) {
    GameManager::SetBlockChangeGameState(true);
    // Twelve steps make 0.75 s, so the limit was passed several frames ago and the change refused.
    // One frame after the block is lifted is enough, so the wait does not start over.
    Steps(12);
    EXPECT_EQ(GameManager::GetGameState(), GameState::Home);
    GameManager::SetBlockChangeGameState(false);
    Steps(1);
    EXPECT_EQ(GameManager::GetGameState(), GameState::Wheel);
}

// Where the count stops: no opening, and no time counted, in these cases.
TEST_F(WheelControllerTest, NoCountWhenShownSpunOrOverTheSignInMessage) {
    struct Case {
        const char* what;
        GameState state;
        bool alreadyShowed;
        bool spunNow;
    } const cases[] = {
        {"opened before in this run", GameState::GamePlay, true, false},
        {"spun within the day", GameState::GamePlay, false, true},
        {"the sign-in message is up", GameState::GamePlatformMessage, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::RunState::Reset();
        GameManager::SetGameState(c.state);
        WheelController::AlreadyShowed = c.alreadyShowed;
        UITemplate::Scores::Instance().LastSpin = c.spunNow ? DateTime::Now() : DateTime::MinValue();
        // The controller is shared by the cases, so the count goes back to zero before each one.
        controller->_prepareTime = 0;
        Steps(12);
        EXPECT_EQ(controller->_prepareTime, 0.0f);
        EXPECT_EQ(GameManager::GetGameState(), c.state);
    }
}

TEST_F(WheelControllerTest, TheCountRunsInEveryOtherStateGameplayIncluded) {
    GameManager::SetGameState(GameState::GamePlay);
    Steps(9);
    EXPECT_EQ(GameManager::GetGameState(), GameState::Wheel);
}

}  // namespace
