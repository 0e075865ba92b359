/*
 * Checks the life of the loader ghost made from its prefab: it blocks game state changes while it
 * exists, reports its timeout, follows a target and releases the block when it is destroyed. The
 * prefab is registered before each test and forgotten afterwards, and the run state is reset on
 * both sides, because the block is read through static calls. Time advances in fixed ticks of 1/16
 * s, so the limits can be tested on the exact frame.
 */
#include "mascot/RocketGhostController.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/Resources.h"
#include "engine/RunState.h"
#include "engine/anim/Animator.h"
#include "flow/GameManager.h"
#include "scene/LoaderPrefab.h"

using UITemplate::GameManager;
using UITemplate::RocketGhostController;

namespace {

// 1/16 s frames add up exactly: 80 of them are 5 s.
constexpr double FRAME = 1.0 / 16;

class RocketGhostControllerTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::RunState::Reset();
        // Instantiate() looks the loader up by its path, so the prefab has to be registered before
        // a test asks for it.
        LoaderPrefab::Register();
    }
    void TearDown() override {
        engine::Resources::ForgetTemplates();
        engine::RunState::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(RocketGhostControllerTest, ItBlocksScreenChangesWhileItLivesAndTimesOutOnTime) {
    engine::SceneObject* home = Make("Home");
    engine::SceneObject* loader = engine::Resources::Instantiate(LoaderPrefab::PATH, home);
    ASSERT_TRUE(loader);
    auto* ghost = loader->GetComponent<RocketGhostController>();
    ASSERT_TRUE(ghost);
    EXPECT_TRUE(GameManager::GetBlockChangeGameState()) << "blocked from its creation";
    EXPECT_FLOAT_EQ(ghost->Timeout, 5);

    // The loader deletes itself during this test, so its pointer must not be used to find out
    // whether it still exists. The token can be asked safely after that.
    auto alive = loader->AliveToken();
    Tick(1, FRAME);
    GameManager::SetBlockChangeGameState(false);  // a screen swap ending meanwhile
    // With the tick above this makes 79 frames, 4.9375 s, one frame short of the timeout.
    Tick(78, FRAME);
    EXPECT_TRUE(GameManager::GetBlockChangeGameState()) << "set again every frame";
    EXPECT_FALSE(ghost->TimeOut());
    Tick(1, FRAME);
    EXPECT_TRUE(ghost->TimeOut()) << "true in the first frame in which 5 s have passed";
    // 80 + 16 = 96 frames are exactly 6 s. The object must survive that and go in frame 97, so the
    // end is a strict "more than 6 s", while the timeout is already true at 5 s.
    Tick(16, FRAME);
    EXPECT_FALSE(alive.expired()) << "6 s exactly: still there";
    Tick(1, FRAME);
    EXPECT_TRUE(alive.expired()) << "gone in the first frame after 6 s";
    EXPECT_FALSE(GameManager::GetBlockChangeGameState()) << "its destruction unblocks";
}

TEST_F(RocketGhostControllerTest, ItFollowsItsTargetAndItsCallerMayDestroyItFirst) {
    engine::SceneObject* home = Make("Home");
    engine::SceneObject* target = Make("Target", home);
    target->Rect().Place({0, 0}, {10, 10}, {100, 200});
    engine::SceneObject* loader = engine::Resources::Instantiate(LoaderPrefab::PATH, home);
    ASSERT_NE(loader, nullptr);
    auto* ghost = loader->GetComponent<RocketGhostController>();
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(ghost->_baseTransform == loader) << "the copy moves itself, not the template";
    ghost->_target = target;
    Tick(1, FRAME);
    EXPECT_NEAR(loader->Rect().WorldPosition().x, target->Rect().WorldPosition().x, 1e-3f);
    EXPECT_NEAR(loader->Rect().WorldPosition().y, target->Rect().WorldPosition().y, 1e-3f);
    // Moving the target after the first match shows that the position is followed again in later
    // frames, not just taken once.
    target->Rect().SetAnchoredPosition({300, 50});
    Tick(1, FRAME);
    EXPECT_NEAR(loader->Rect().WorldPosition().x, target->Rect().WorldPosition().x, 1e-3f);
    EXPECT_NEAR(loader->Rect().WorldPosition().y, target->Rect().WorldPosition().y, 1e-3f);

    // The flame flickers and the rocket bobs on their own, in real time.
    auto* flame = loader->Find("Rocket/Flame");
    ASSERT_NE(flame, nullptr);
    auto* flicker = flame->GetComponent<engine::Animator>();
    ASSERT_NE(flicker, nullptr);
    EXPECT_TRUE(flicker->useUnscaledTime);

    // Two frames have passed, far less than the timeout, so the block can only be lifted by this
    // destruction.
    engine::SceneObject::Destroy(loader);
    Tick(1, FRAME);
    EXPECT_FALSE(GameManager::GetBlockChangeGameState());
}

}  // namespace
