/*
 * Checks where the layout groups put their children and how large they make them. Tests build a
 * small object tree with Panel and Child, set the group's fields, and call Tick, which runs the
 * layout; reading positions before a Tick would give the old ones. PlacedOf then turns engine
 * coordinates into offsets from the parent's top-left corner, so expected numbers can be read like
 * a drawing. The last test covers the driver itself, which has to carry on after a layout throws.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutDriver.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

using engine::ChildAlignment;
using engine::GridLayoutGroup;
using engine::SceneObject;
using engine::Vec2;

namespace {

// Where a child's rect lies inside its parent's, measured from the parent's top-left
// corner (x right, y down), and its size.
struct Placed {
    float left, top, width, height;
};
// Both rects are relative to their own pivots, so the child's local position is added before
// comparing edges, and y is flipped to point down. In a parent running from x -200 to 200 and y
// -300 to 300, a child whose left edge is at -190 and top edge at 270 gives left 10, top 30. The
// child must have a parent, and rotation and scale are not taken into account.
Placed PlacedOf(const SceneObject* child) {
    const engine::Rect p = child->Parent()->Rect().rect();
    const engine::Rect r = child->Rect().rect();
    const Vec2 at = child->Rect().localPosition();
    return {at.x + r.x - p.x, p.yMax() - (at.y + r.yMax()), r.width, r.height};
}

class LayoutGroupTest : public enginetest::EngineTest {
protected:
    SceneObject* Panel(Vec2 size) {
        auto* o = Make("Panel");
        o->Rect().Place({0.5f, 0.5f}, size);
        return o;
    }
    // The size is what the child keeps when its group does not control it. For the other arguments
    // -1 means not set, while 0 counts as a real value.
    SceneObject* Child(SceneObject* parent, Vec2 size, float prefW = -1, float prefH = -1, float flexW = -1,
                       float minW = -1) {
        auto* c = Make("Item" + std::to_string(parent->ChildCount()), parent);
        c->Rect().SetSizeDelta(size);
        // With nothing set no LayoutElement is added, so a test can attach one of its own, as the
        // ignoreLayout case does.
        if (prefW >= 0 || prefH >= 0 || flexW >= 0 || minW >= 0) {
            auto* e = c->AddComponent<engine::LayoutElement>();
            e->preferredWidth = prefW;
            e->preferredHeight = prefH;
            e->flexibleWidth = flexW;
            e->minWidth = minW;
        }
        return c;
    }
    void ExpectPlaced(const SceneObject* c, Placed want, const std::string& what) {
        const Placed got = PlacedOf(c);
        EXPECT_NEAR(got.left, want.left, 1e-3f) << what << " left";
        EXPECT_NEAR(got.top, want.top, 1e-3f) << what << " top";
        EXPECT_NEAR(got.width, want.width, 1e-3f) << what << " width";
        EXPECT_NEAR(got.height, want.height, 1e-3f) << what << " height";
    }
};

TEST_F(LayoutGroupTest, VerticalColumnWithPaddingSpacingAndControlledSizes) {
    auto* panel = Panel({400, 600});
    auto* v = panel->AddComponent<engine::VerticalLayoutGroup>();
    // In the order left, right, top, bottom. The width left for children is 400 - 10 - 20 = 370,
    // the first starts at 30, and the second at 30 + 100 + 5 = 135.
    v->padding = {10, 20, 30, 40};
    v->spacing = 5;
    // Keeps the children at their preferred heights of 100 and 50, although the 600 high panel has
    // room to spare.
    v->childForceExpandHeight = false;
    auto* a = Child(panel, {50, 50}, -1, 100);
    auto* b = Child(panel, {50, 50}, -1, 50);
    auto* hidden = Child(panel, {50, 50}, -1, 70);
    hidden->SetActive(false);
    auto* loose = Child(panel, {33, 44});
    loose->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
    Tick();  // layout runs in the frame's Layout phase
    ExpectPlaced(a, {10, 30, 370, 100}, "first");
    ExpectPlaced(b, {10, 135, 370, 50}, "second, 5 below");
    EXPECT_EQ(loose->Rect().sizeDelta(), (Vec2{33, 44})) << "ignoreLayout: untouched";
    // Axis 1 is vertical and axis 0 horizontal. Counting the hidden child would add its 70 and
    // another gap of 5.
    EXPECT_FLOAT_EQ(v->Sizes(1).preferred, 30 + 100 + 5 + 50 + 40)
        << "inactive and ignored ones do not count";
    EXPECT_FLOAT_EQ(v->Sizes(0).preferred, 30) << "widths: padding only (children prefer 0)";
}

TEST_F(LayoutGroupTest, AlignmentOfChildrenThatKeepTheirSize) {
    struct Case {
        ChildAlignment align;
        float left, top;
    };
    // Three 100 x 40 children, 10 apart: a 320 x 40 block in a 600 x 200 rect.
    const Case cases[] = {
        {ChildAlignment::UpperLeft, 0, 0},       {ChildAlignment::UpperCenter, 140, 0},
        {ChildAlignment::UpperRight, 280, 0},    {ChildAlignment::MiddleLeft, 0, 80},
        {ChildAlignment::MiddleCenter, 140, 80}, {ChildAlignment::LowerRight, 280, 160},
    };
    auto* panel = Panel({600, 200});
    auto* h = panel->AddComponent<engine::HorizontalLayoutGroup>();
    h->spacing = 10;
    // The group may neither resize nor stretch the children, so their own 100 x 40 stands and
    // alignment alone decides where the block goes.
    h->childControlWidth = h->childControlHeight = false;
    h->childForceExpandWidth = h->childForceExpandHeight = false;
    SceneObject* first = Child(panel, {100, 40});
    SceneObject* last = nullptr;
    for (int i = 0; i < 2; ++i) last = Child(panel, {100, 40});
    // The block leaves 600 - 320 = 280 across and 200 - 40 = 160 down. Centre and middle take half
    // of that, 140 and 80; right and lower take all of it.
    for (const Case& c : cases) {
        h->childAlignment = c.align;
        Tick();
        ExpectPlaced(first, {c.left, c.top, 100, 40},
                     "alignment " + std::to_string(static_cast<int>(c.align)));
        // The third child starts two steps of 100 + 10 after the first, whatever the alignment.
        EXPECT_NEAR(PlacedOf(last).left, c.left + 220, 1e-3f);
    }
}

TEST_F(LayoutGroupTest, RowSharesRoomByFlexibleAndSqueezesTowardMin) {
    auto* panel = Panel({600, 100});
    auto* h = panel->AddComponent<engine::HorizontalLayoutGroup>();
    h->childForceExpandWidth = false;
    // Both prefer 100 and can shrink to 50; the flexible weights are 1 and 3. Of the 600, 200 goes
    // to the preferred widths and the spare 400 is split 100 to 300, giving 200 and 400.
    auto* a = Child(panel, {0, 0}, 100, -1, 1, 50);
    auto* b = Child(panel, {0, 0}, 100, -1, 3, 50);
    Tick();
    ExpectPlaced(a, {0, 0, 200, 100}, "one share of the 400 spare");
    ExpectPlaced(b, {200, 0, 400, 100}, "three shares");

    // 150 lies (150 - 100) / (200 - 100) = 0.5 of the way between the two sums, so each child gets
    // 50 + 0.5 * 50 = 75.
    panel->Rect().SetSizeDelta({150, 100});  // between the mins (100) and the preferreds (200)
    Tick();
    ExpectPlaced(a, {0, 0, 75, 100}, "half way from min to preferred");
    ExpectPlaced(b, {75, 0, 75, 100}, "likewise");

    // The two minimums need 100, more than the 60 there is, so the children are allowed to
    // overflow the panel.
    panel->Rect().SetSizeDelta({60, 100});
    Tick();
    EXPECT_FLOAT_EQ(PlacedOf(a).width, 50) << "never below min";
}

TEST_F(LayoutGroupTest, GridConstraintsCornersAndPreferredSize) {
    struct Case {
        const char* what;
        GridLayoutGroup::Constraint constraint;
        int count;
        GridLayoutGroup::Corner corner;
        int columns, rows;
        Placed fifth;  // child index 4
    };
    // Seven 100 x 50 cells, 10 apart, in a 400 x 400 rect padded 5 on the left and top.
    const Case cases[] = {
        {"three columns",
         GridLayoutGroup::Constraint::FixedColumnCount,
         3,
         GridLayoutGroup::Corner::UpperLeft,
         3,
         3,
         {115, 65, 100, 50}},
        {"two rows",
         GridLayoutGroup::Constraint::FixedRowCount,
         2,
         GridLayoutGroup::Corner::UpperLeft,
         4,
         2,
         {5, 65, 100, 50}},
        {"as many as fit",
         GridLayoutGroup::Constraint::Flexible,
         0,
         GridLayoutGroup::Corner::UpperLeft,
         3,
         6,
         {115, 65, 100, 50}},
        {"from the lower right",
         GridLayoutGroup::Constraint::FixedColumnCount,
         3,
         GridLayoutGroup::Corner::LowerRight,
         3,
         3,
         {115, 65, 100, 50}},
    };
    auto* panel = Panel({400, 400});
    auto* g = panel->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 10};
    g->padding.left = 5;
    g->padding.top = 5;
    for (int i = 0; i < 7; ++i) Child(panel, {1, 1});
    // Cells step by 110 across and 60 down. With three columns index 4 is the second cell of the
    // second row, at 5 + 110 = 115 and 5 + 60 = 65; with two rows, seven cells need four columns,
    // so it starts the second row at 5. In the flexible case (395 + 10) / 110 gives 3 columns and
    // (395 + 10) / 60 gives 6 rows: the rows that fit, not the three that are filled. Filling from
    // the lower right leaves index 4 in the middle of the 3 x 3 block.
    for (const Case& c : cases) {
        g->constraint = c.constraint;
        g->constraintCount = c.count;
        g->startCorner = c.corner;
        Tick();
        int columns = 0, rows = 0;
        g->CellCounts(columns, rows);
        EXPECT_EQ(columns, c.columns) << c.what;
        EXPECT_EQ(rows, c.rows) << c.what;
        ExpectPlaced(panel->Child(4), c.fifth, c.what);
    }
    // From the lower right the first child takes the last column of the bottom row.
    ExpectPlaced(panel->Child(0), {225, 125, 100, 50}, "first from the lower right");

    // There is no Tick after these changes, so Sizes has to answer from the current fields. Five
    // columns ask for 545, wider than the panel itself, and seven cells then fill two rows.
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 5;
    EXPECT_FLOAT_EQ(g->Sizes(0).preferred, 5 + 5 * 100 + 4 * 10);
    EXPECT_FLOAT_EQ(g->Sizes(1).preferred, 5 + 2 * 50 + 10);
}

TEST_F(LayoutGroupTest, ContentSizeFitterAndNestedGroups) {
    // A list whose content grows with its rows; each row is a horizontal group of two.
    auto* content = Panel({500, 10});
    // With the pivot on the top edge, a change of height moves the bottom edge only.
    content->Rect().SetPivot({0.5f, 1});
    auto* v = content->AddComponent<engine::VerticalLayoutGroup>();
    v->spacing = 20;
    v->padding.top = 8;
    v->childForceExpandHeight = false;
    auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
    fitter->verticalFit = engine::ContentSizeFitter::Fit::PreferredSize;
    std::vector<SceneObject*> rows;
    for (int i = 0; i < 3; ++i) {
        auto* row = Make("Row" + std::to_string(i), content);
        row->AddComponent<engine::HorizontalLayoutGroup>()->spacing = 4;
        Child(row, {0, 0}, 60, 90);
        Child(row, {0, 0}, 60, 120);
        rows.push_back(row);
    }
    // Taken while the content is still 10 high, to compare with the top edge after it has grown.
    const float topBefore = content->Rect().WorldCorners()[1].y;
    Tick();
    EXPECT_FLOAT_EQ(content->Rect().size().y, 8 + 3 * 120 + 2 * 20) << "rows ask for their tallest child";
    EXPECT_FLOAT_EQ(content->Rect().WorldCorners()[1].y, topBefore) << "grows downward from its top pivot";
    // Each row above takes 120 plus a gap of 20, so the third starts at 8 + 2 * 140 = 288.
    ExpectPlaced(rows[2], {0, 8 + 2 * 140, 500, 120}, "third row");
    // The row is 500 wide with a gap of 4, which leaves 248 for each cell; the second starts at
    // 248 + 4 = 252.
    ExpectPlaced(rows[2]->Child(1), {250 + 2, 0, 248, 120}, "second cell of a row: expanded");
    // The preferred width ignores the stretching: 60 + 4 + 60.
    EXPECT_FLOAT_EQ(engine::LayoutUtility::PreferredSize(*rows[0], 0), 124);

    // An inactive row gives up its height and one gap too, so the content shrinks from 408 to 268.
    rows[1]->SetActive(false);
    Tick();
    EXPECT_FLOAT_EQ(content->Rect().size().y, 8 + 2 * 120 + 20);
}

// A layout that throws (here not a std::exception) is logged and ends that layout only:
// its children's layouts still run.
TEST_F(LayoutGroupTest, AThrowingLayoutDoesNotStopTheOthers) {
    struct Throwing : engine::LayoutController {
        void ApplyLayout() override { throw 5; }
    };
    struct Counting : engine::LayoutController {
        // Has to be set before the first Tick, since ApplyLayout dereferences it unchecked.
        int* runs = nullptr;
        void ApplyLayout() override { ++*runs; }
    };
    int runs = 0;
    SceneObject* parent = Panel({200, 200});
    parent->SetName("Thrower");
    parent->AddComponent<Throwing>();
    Make("Inner", parent)->AddComponent<Counting>()->runs = &runs;
    // Two frames: the failing layout is tried again and logged again in the second, and the inner
    // one runs once in each.
    Tick(2);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(LogsContaining("Exception in layout of 'Thrower'"), 2u);
}

}  // namespace
