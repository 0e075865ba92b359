/*
 * Checks how a rectangle is resolved from its anchors, pivot, position, size, rotation and scale
 * through its chain of parents into canvas space. The fixture puts one panel at a known place on
 * the canvas, and the tests hang children from it and compare their corners with positions worked
 * out by hand. The stamp of a rectangle serves as a change marker: it must stay equal while
 * nothing above has changed and differ once something has. Other tests cover reparenting, long
 * chains and the way back from canvas points to local ones.
 */
#include "engine/RectTransform.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace {
using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;
using enginetest::EngineTest;

// Corners come in the order lower left, upper left, upper right, lower right of the unrotated
// rectangle, and keep that order when it turns. The tolerance absorbs float rounding from rotation
// and from chained parents.
void ExpectCorners(const RectTransform& r, std::array<Vec2, 4> expected) {
    const auto got = r.WorldCorners();
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(got[i].x, expected[i].x, 1e-3) << "corner " << i;
        EXPECT_NEAR(got[i].y, expected[i].y, 1e-3) << "corner " << i;
    }
}

class RectTransformTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        panel = Make("Panel");
        // 400 x 200 around (370, 660) of the 720 x 1280 canvas: (170, 560) to (570, 760).
        panel->Rect().Place({0.5f, 0.5f}, {400, 200}, {10, 20});
    }
    SceneObject* panel = nullptr;
};

TEST_F(RectTransformTest, ResolvesAnchorsPivotPositionSizeRotationAndScale) {
    // The two expectations differ on purpose: rect leaves out the object's own scale and rotation,
    // while the corners include them. The scaled case keeps a rect of 100 x 50 but covers 200 x 25
    // on the canvas.
    struct Case {
        const char* name;
        std::function<void(RectTransform&)> setUp;
        engine::Rect rect;            // in its own space, around the pivot
        std::array<Vec2, 4> corners;  // canvas space: LL, UL, UR, LR
    };
    const std::vector<Case> cases = {
        {"stretched over the parent",
         [](RectTransform& r) { r.Stretch(); },
         {-200, -100, 400, 200},
         {{{170, 560}, {170, 760}, {570, 760}, {570, 560}}}},
        {"stretched with insets",
         [](RectTransform& r) { r.Stretch(10, 20, 30, 40); },
         {-180, -70, 360, 140},
         {{{180, 580}, {180, 720}, {540, 720}, {540, 580}}}},
        {"top-left corner, pivot top-left",
         [](RectTransform& r) {
             // The anchor is the panel's top-left corner, (170, 760). The offset (5, -5) puts the
             // pivot at (175, 755), and as the pivot is the child's own top-left corner, the
             // rectangle reaches 30 down from there, to y = 725.
             r.Place({0, 1}, {50, 30}, {5, -5}, {0, 1});
         },
         {0, -30, 50, 30},
         {{{175, 725}, {175, 755}, {225, 755}, {225, 725}}}},
        {"rotated a quarter turn",
         [](RectTransform& r) {
             r.Place({0.5f, 0.5f}, {100, 50});
             // A positive angle turns counterclockwise: the lower-left corner (-50, -25) becomes
             // (25, -50) from the centre, which is (395, 610) on the canvas.
             r.SetRotation(90);
         },
         {-50, -25, 100, 50},
         {{{395, 610}, {345, 610}, {345, 710}, {395, 710}}}},
        {"scaled",
         [](RectTransform& r) {
             r.Place({0.5f, 0.5f}, {100, 50});
             r.SetLocalScale({2, 0.5f});
         },
         {-50, -25, 100, 50},
         {{{270, 647.5f}, {270, 672.5f}, {470, 672.5f}, {470, 647.5f}}}},
        {"a size set against stretched anchors",
         [](RectTransform& r) {
             // These anchors span 400 x 100 of the panel. SetSize gives the final size and not an
             // addition to that span, so the width must come out as 300. It is called after the
             // anchors, since the size is set against them.
             r.SetAnchors({0, 0}, {1, 0.5f});
             r.SetPivot({0, 0});
             r.SetSize({300, 100});
         },
         {0, 0, 300, 100},
         {{{170, 560}, {170, 660}, {470, 660}, {470, 560}}}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        SceneObject* child = Make(tc.name, panel);
        tc.setUp(child->Rect());
        EXPECT_EQ(child->Rect().rect(), tc.rect);
        ExpectCorners(child->Rect(), tc.corners);
        const auto c = child->Rect().WorldCorners();
        // The centre is the midpoint of two opposite corners, which holds for a turned rectangle
        // as well and does not depend on the pivot.
        const Vec2 centre = child->Rect().WorldCenter();
        EXPECT_NEAR(centre.x, (c[0].x + c[2].x) / 2, 1e-3);
        EXPECT_NEAR(centre.y, (c[0].y + c[2].y) / 2, 1e-3);
        EXPECT_TRUE(child->Rect().ContainsCanvasPoint(centre));
        EXPECT_FALSE(child->Rect().ContainsCanvasPoint({c[2].x + 1, c[2].y + 1}) &&
                     child->Rect().ContainsCanvasPoint({c[0].x - 1, c[0].y - 1}));
        SceneObject::DestroyImmediate(child);
    }
}

TEST_F(RectTransformTest, ResolutionIsLazyAndFollowsEveryChangeAbove) {
    SceneObject* child = Make("Child", panel);
    child->Rect().Stretch(10, 10, 10, 10);
    SceneObject* grand = Make("Grand", child);
    grand->Rect().Place({1, 1}, {20, 20}, {}, {1, 1});
    ExpectCorners(grand->Rect(), {{{540, 730}, {540, 750}, {560, 750}, {560, 730}}});
    // Taken after the corners have been read, so the layout is already resolved and a second
    // reading has no reason to differ.
    const auto stamp = grand->Rect().stamp();
    EXPECT_EQ(grand->Rect().stamp(), stamp);  // nothing changed: nothing recomputed

    panel->Rect().SetSizeDelta({600, 400});  // (70, 460) to (670, 860)
    // No corner is read between the change and this line: asking for the stamp must itself notice
    // that a grandparent has changed.
    EXPECT_NE(grand->Rect().stamp(), stamp);
    ExpectCorners(grand->Rect(), {{{640, 830}, {640, 850}, {660, 850}, {660, 830}}});

    panel->Rect().SetSizeDelta({600, 400});  // the same value again is no change
    const auto settled = grand->Rect().stamp();
    EXPECT_EQ(grand->Rect().stamp(), settled);

    scene->SetCanvasSize({1000, 2000});  // the panel's centre moves to (510, 1020)
    // The panel is now (210, 820) to (810, 1220). The child's insets of 10 make its top-right
    // corner (800, 1210), where the grandchild is pinned.
    ExpectCorners(grand->Rect(), {{{780, 1190}, {780, 1210}, {800, 1210}, {800, 1190}}});

    // Reparenting keeps the anchors and offsets and not the place on the canvas, so the object
    // moves by the 10 units of inset it no longer has.
    grand->SetParent(panel);  // now inside the panel itself, without the insets
    ExpectCorners(grand->Rect(), {{{790, 1200}, {790, 1220}, {810, 1220}, {810, 1200}}});
}

TEST_F(RectTransformTest, DeepChainsFollowChangesAboveAndIgnoreOtherBranches) {
    // Twelve levels, each inset 5 units on every side: the leaf is the panel less 60.
    SceneObject* level = panel;
    std::vector<SceneObject*> chain;
    for (int i = 0; i < 12; ++i) {
        level = Make("Level" + std::to_string(i), level);
        level->Rect().Stretch(5, 5, 5, 5);
        chain.push_back(level);
    }
    SceneObject* leaf = chain.back();
    // Twelve insets of 5 take 60 from each side of the panel: (170 + 60, 560 + 60) to (570 - 60,
    // 760 - 60).
    ExpectCorners(leaf->Rect(), {{{230, 620}, {230, 700}, {510, 700}, {510, 620}}});
    const auto settled = leaf->Rect().stamp();

    SceneObject* other = Make("Other");  // a branch of its own: moving it moves nothing else
    other->Rect().SetAnchoredPosition({50, 50});
    // Reading the rectangle resolves Other, so the check below covers both the change and the work
    // of resolving it.
    other->Rect().rect();
    EXPECT_EQ(leaf->Rect().stamp(), settled);

    // The leaf measures 280 x 80 and shares this centre, so half the scale leaves 140 x 40 around
    // (370, 660). The change is made eight levels above the leaf and has to reach it through all
    // of them.
    chain[3]->Rect().SetLocalScale({0.5f, 0.5f});  // about the level's centre, (370, 660)
    ExpectCorners(leaf->Rect(), {{{300, 640}, {300, 680}, {440, 680}, {440, 640}}});
    chain[3]->Rect().SetLocalScale({1, 1});
    ExpectCorners(leaf->Rect(), {{{230, 620}, {230, 700}, {510, 700}, {510, 620}}});

    other->Rect().Place({0, 0}, {200, 100}, {0, 0}, {0, 0});
    ExpectCorners(leaf->Rect(), {{{230, 620}, {230, 700}, {510, 700}, {510, 620}}});
    chain[6]->SetParent(other);  // the lower half of the chain now hangs from Other
    // Levels 6..11 inset 30 in all from Other's (0, 0)-(200, 100).
    ExpectCorners(leaf->Rect(), {{{30, 30}, {30, 70}, {170, 70}, {170, 30}}});
    EXPECT_NE(leaf->Rect().stamp(), settled);
}

TEST_F(RectTransformTest, CanvasPointsMapIntoLocalSpace) {
    SceneObject* child = Make("Child", panel);
    child->Rect().Place({0.5f, 0.5f}, {100, 100});
    child->Rect().SetRotation(45);
    Vec2 local;
    ASSERT_TRUE(child->Rect().CanvasToLocal({370, 660}, local));
    EXPECT_NEAR(local.x, 0, 1e-3);
    EXPECT_NEAR(local.y, 0, 1e-3);
    // Half the diagonal of a 100 x 100 square is about 70.7, so 65 straight up is inside once it
    // is turned by 45 degrees, though it would be outside the upright square, which ends at 50.
    EXPECT_TRUE(child->Rect().ContainsCanvasPoint({370, 660 + 65}));        // inside the diamond's tip
    // This point lies about 63.6 from the centre, directly across a side of the turned square, and
    // that side is only 50 away.
    EXPECT_FALSE(child->Rect().ContainsCanvasPoint({370 + 45, 660 + 45}));  // the old corner
    const auto back = child->Rect().localToWorld().Apply(local);
    EXPECT_NEAR(back.x, 370, 1e-3);

    // A zero scale on one axis flattens the rectangle to a line, so its matrix has no inverse.
    // Both calls must report false instead of dividing by zero.
    child->Rect().SetLocalScale({0, 1});  // singular: nothing maps back
    EXPECT_FALSE(child->Rect().CanvasToLocal({370, 660}, local));
    EXPECT_FALSE(child->Rect().ContainsCanvasPoint({370, 660}));
}

}  // namespace
