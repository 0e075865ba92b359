/*
 * Checks how one bar answers a drag, without a board. While dragged, its centre follows the
 * pointer along the bar's own axis and stops at the limits. On release the nearest cell is worked
 * out, and a cell other than the current one is reported through onMoveBar for the listener to
 * apply. Begin, MoveBy and End must be called in that order, as they share one event record whose
 * press position is the base of each move.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/PointerEventData.h"
#include "puzzle/Bar.h"
#include "puzzle/BarHitArea.h"

namespace {

using engine::Vec2;

// One bar on a bare 6 x 6 board (cell 96) whose corner sits at canvas (100, 100); the
// drag is fed as the event system would, through PointerEventData.
class BarTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        scene = std::make_unique<engine::Scene>();
        boardObject = scene->CreateObject("Board");
        boardObject->Rect().Place({0, 0}, {576, 576}, {100, 100}, {0, 0});
    }
    void TearDown() override { scene.reset(); }

    // The limit gives the lowest and the highest cell the bar may cover, both included. The size
    // is set before the position, because the resting centre depends on the length.
    Bar& Make(Vec2 pos, int w, int h, Vec2 limit, bool red = false) {
        engine::SceneObject* o = scene->CreateObject("Bar", boardObject);
        Bar* b = o->AddComponent<Bar>();
        o->AddComponent<BarHitArea>();
        b->barSize = 96;
        b->SetSize(w, h);
        b->isRedBar = red;
        b->pos = pos;
        b->limit = limit;
        b->UpdateSprite();
        b->UpdateLocalPosition();
        // Stands in for the board, which applies each drop through its rules.
        b->onMoveBar.Add(this, [this](Bar& bar, Vec2 cell) {
            bar.pos = cell;
            ++moves;
        });
        return *b;
    }
    Vec2 Canvas(Vec2 local) const { return local + Vec2{100, 100}; }
    Vec2 Centre(const Bar& b) const { return b.Rect().localPosition(); }

    void Begin(Bar& b) {
        // Press and current position start out equal, so the drag begins with no offset.
        data.pressPosition = data.position = Canvas(Centre(b));
        b.OnBeginDrag(data);
    }
    void MoveBy(Bar& b, Vec2 d) {
        // The offset is the whole way from the press, not a step from the last call.
        data.position = data.pressPosition + d;
        b.OnDrag(data);
    }
    void End(Bar& b) { b.OnEndDrag(data); }

    std::unique_ptr<engine::Scene> scene;
    engine::SceneObject* boardObject = nullptr;
    engine::PointerEventData data;
    int moves = 0;
};

TEST_F(BarTest, RestsOnTheCentreOfItsCells) {
    Bar& v = Make({3, 0}, 1, 2, {0, 5});
    EXPECT_EQ(Centre(v), Vec2(336, 96));
    EXPECT_EQ(v.Rect().size(), Vec2(96, 192));
    // MoveTo takes an offset, not a target: (3, 0) moved by (0, 2) gives (3, 2).
    v.MoveTo({0, 2});
    EXPECT_EQ(v.pos, Vec2(3, 2));
    EXPECT_EQ(Centre(v), Vec2(336, 288));
    EXPECT_EQ(moves, 0) << "MoveTo reports nothing";
}

TEST_F(BarTest, DragKeepsTheCentreWithinTheLimits) {
    // Horizontal length 2 at (1, 2), limit (0, 5): the centre stays within [96, 480].
    struct Case {
        float dx, dy;
        Vec2 centre;
    };
    // The bar starts with its centre at 192. A drag by 287 reaches 479, one unit short of the
    // stop, and is not cut.
    const Case cases[] = {
        {50, 0, {242, 240}},   {-50, 0, {142, 240}}, {-1000, 0, {96, 240}},
        {1000, 0, {480, 240}}, {287, 0, {479, 240}}, {40, 300, {232, 240}},  // vertical motion ignored
    };
    for (const Case& c : cases) {
        Bar& b = Make({1, 2}, 2, 1, {0, 5});
        Begin(b);
        MoveBy(b, {c.dx, c.dy});
        EXPECT_EQ(Centre(b), c.centre) << "drag by (" << c.dx << ", " << c.dy << ")";
        // Each case needs a bar on its first cell, so the used one is removed.
        engine::SceneObject::DestroyImmediate(&b.Object());
    }
}

TEST_F(BarTest, AVerticalBarIgnoresHorizontalMotion) {
    Bar& v = Make({3, 0}, 1, 2, {0, 5});
    Begin(v);
    MoveBy(v, {300, 0});
    EXPECT_EQ(Centre(v), Vec2(336, 96));
    // Counted from the press again: 96 + 100 = 196, and the earlier call adds nothing.
    MoveBy(v, {300, 100});
    EXPECT_EQ(Centre(v), Vec2(336, 196));
    MoveBy(v, {0, 1000});
    EXPECT_EQ(Centre(v), Vec2(336, 480)) << "high end at the end of cell 5";
}

TEST_F(BarTest, ReleaseSnapsToTheNearestCellHalfToEven) {
    struct Case {
        float centreX;
        float cell;
    };
    // cell = nearest(x / 96 - 1)
    const Case cases[] = {{300, 2}, {336, 2}, {337, 3}, {384, 3}, {432, 4},
                          {431, 3}, {96, 0},  {480, 4}, {143, 0}, {144, 0}};
    for (const Case& c : cases) {
        Bar& b = Make({1, 2}, 2, 1, {0, 5});
        Begin(b);
        // The centre starts at 192, so this offset lands it on the wanted x. At 336 the value is
        // 2.5 and goes to 2; at 337 it is just above and goes to 3; at 432 it is 3.5 and goes to
        // 4.
        MoveBy(b, {c.centreX - 192, 0});
        End(b);
        EXPECT_EQ(b.pos, Vec2(c.cell, 2)) << "released at x " << c.centreX;
        EXPECT_EQ(Centre(b), b.RestingPosition());
        engine::SceneObject::DestroyImmediate(&b.Object());
    }
    EXPECT_EQ(Bar::NearestCell(336, 96, 2), 2.0f);
    EXPECT_EQ(Bar::NearestCell(432, 96, 2), 4.0f);
    // The last argument is the bar's length in cells, half of which is taken off: 5 - 0.5 = 4.5
    // for length 1.
    EXPECT_EQ(Bar::NearestCell(5.0f * 96, 96, 1), 4.0f) << "4.5 goes to the even 4";
    EXPECT_EQ(Bar::NearestCell(6.0f * 96, 96, 1), 6.0f) << "5.5 goes to the even 6";
}

TEST_F(BarTest, OnlyADropOnANewCellReportsAMove) {
    Bar& b = Make({1, 2}, 2, 1, {0, 5});
    Begin(b);
    MoveBy(b, {40, 0});  // 232 / 96 - 1 = 1.42: back to cell 1
    End(b);
    EXPECT_EQ(b.pos, Vec2(1, 2));
    EXPECT_EQ(moves, 0);
    Begin(b);
    // 252 / 96 - 1 = 1.63, nearer to cell 2.
    MoveBy(b, {60, 0});
    End(b);
    EXPECT_EQ(b.pos, Vec2(2, 2));
    EXPECT_EQ(moves, 1);
}

TEST_F(BarTest, ADropIsReportedOnceAndTheListenerDecidesWhereTheBarRests) {
    Bar& b = Make({1, 2}, 2, 1, {0, 5});
    // The listener added by Make would apply the drop, so it makes way for one that just notes it.
    b.onMoveBar.Remove(this);
    std::vector<Vec2> drops;
    b.onMoveBar.Add(this, [&](Bar& bar, Vec2 cell) {
        EXPECT_EQ(&bar, &b);
        EXPECT_EQ(bar.pos, Vec2(1, 2)) << "the listener applies the drop, not the bar";
        drops.push_back(cell);
    });
    Begin(b);
    MoveBy(b, {200, 0});
    End(b);
    // 392 / 96 - 1 = 3.08, so cell 3 is reported, and in one call.
    ASSERT_EQ(drops, std::vector<Vec2>{Vec2(3, 2)});
    // Not taken: the bar rests on the cell the rules still have.
    EXPECT_EQ(b.pos, Vec2(1, 2));
    EXPECT_EQ(Centre(b), Vec2(192, 240));

    // With nobody listening, a bar on its own takes the cell itself.
    b.onMoveBar.Remove(this);
    Begin(b);
    MoveBy(b, {200, 0});
    End(b);
    EXPECT_EQ(b.pos, Vec2(3, 2));
    EXPECT_EQ(drops.size(), 1u);
}

TEST_F(BarTest, TheRedBarMayGoThreeCellsPastTheRightEdge) {
    Bar& red = Make({1, 3}, 2, 1, {0, 8}, true);
    Begin(red);
    MoveBy(red, {2000, 0});
    // Limit 8 puts the right end at 9 x 96 = 864; less half the bar's length, the centre stops at
    // 768, which is cell 7.
    EXPECT_EQ(Centre(red), Vec2(768, 336));
    EXPECT_EQ(Centre(red).x + 96, 576 + 3 * 96) << "right end three cells out";
    End(red);
    EXPECT_EQ(red.pos, Vec2(7, 3));
}

TEST_F(BarTest, ABarWithNoRoomDoesNotMove) {
    // The limit spans just the two cells the bar covers, so the lowest and highest centre are both
    // 288.
    Bar& b = Make({2, 1}, 2, 1, {2, 3});
    for (float dx : {-200.0f, -5.0f, 5.0f, 200.0f}) {
        Begin(b);
        MoveBy(b, {dx, 0});
        EXPECT_EQ(Centre(b), Vec2(288, 144)) << dx;
        End(b);
    }
    EXPECT_EQ(moves, 0);
}

TEST_F(BarTest, SlidesByWholeCellsWithinTheLimits) {
    Bar& b = Make({1, 2}, 2, 1, {0, 4});
    EXPECT_TRUE(b.CanSlide(-1));
    // Two cells down would put the low end on -1; three up would put the high end on 5, past the
    // limit of 4.
    EXPECT_FALSE(b.CanSlide(-2));
    EXPECT_TRUE(b.CanSlide(2));
    EXPECT_FALSE(b.CanSlide(3));
    EXPECT_TRUE(b.Slide(1));
    EXPECT_EQ(b.pos, Vec2(2, 2));
    EXPECT_EQ(Centre(b), Vec2(288, 240));
    EXPECT_EQ(moves, 1);
    // The bar now covers cells 2 and 3, so a limit of 3 leaves no room. The refused slide changes
    // no cell and reports no move.
    b.limit = {0, 3};
    EXPECT_FALSE(b.Slide(1));
    EXPECT_EQ(b.pos, Vec2(2, 2));
    EXPECT_EQ(moves, 1);
}

}  // namespace
