/*
 * Checks how a wheel angle maps to one of eight 45-degree sectors, and how a spin ends: the wheel
 * turns back to the edge of its sector and the result is logged once.
 */
#include "progress/screens/WheelManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "shared/TestSupport.h"

namespace {

using UITemplate::WheelManager;

TEST(WheelManagerTest, AnAngleFallsInTheSectorBelowIt) {
    // Angles wrap to one turn first: 820 - 720 = 100 gives sector 2, and -10 counts as 350, sector
    // 7.
    const std::pair<float, int> cases[] = {{0, 0},      {44.9f, 0}, {45, 1},  {100, 2},
                                           {359.9f, 7}, {360, 0},   {820, 2}, {-10, 7}};
    for (const auto& [degrees, sector] : cases) EXPECT_EQ(WheelManager::SectorOf(degrees), sector) << degrees;
}

// Stopped at 100 degrees, the wheel settles on the lower edge of sector 2 and names it.
TEST(WheelManagerTest, SettlesOnTheSectorsLowerEdgeAndLogsItsAmount) {
    testsupport::ResetGame();
    testsupport::LogCapture log;
    {
        engine::Scene scene;
        engine::SceneObject* wheel = scene.CreateObject("Wheel");
        wheel->Rect().SetRotation(100);
        auto* manager = scene.CreateObject("Spinner")->AddComponent<WheelManager>();
        manager->_wheelTransform = wheel;
        // With no speed, the wheel is moved by the settling alone.
        manager->_rotateSpeed = {0, 0, 0};
        manager->Spin();
        bool reached = false;
        for (int i = 0; i < 3 * 60; ++i) {
            scene.Tick(1.0 / 60);
            const float angle = wheel->Rect().rotation();
            EXPECT_GE(angle, 90.0f - 1e-3f);
            EXPECT_LE(angle, 100.0f + 1e-3f);
            // The exact edge has to be met in some frame; the bounds above allow a small error.
            reached = reached || angle == 90.0f;
        }
        EXPECT_TRUE(reached);
        EXPECT_FLOAT_EQ(wheel->Rect().rotation(), 90.0f);
    }
    EXPECT_EQ(log.Count("Sector 2"), 1u);
    EXPECT_EQ(log.Count("20"), 1u);
    testsupport::ResetGame();
}

}  // namespace
