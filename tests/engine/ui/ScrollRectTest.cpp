#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiTestKit.h"

using engine::PointerAction;
using engine::ScrollRect;
using engine::Vec2;

namespace {

// A 400 x 400 view at the canvas centre over a 400 x `height` content hung from its top.
class ScrollRectTest : public uitest::UiTest {
protected:
    ScrollRect* MakeScroll(float height) {
        auto* view = MakeBox("Scroll", {360, 640}, {400, 400});
        auto* content = Make("Content", view);
        content->Rect().SetAnchors({0, 1}, {1, 1});
        content->Rect().SetPivot({0.5f, 1});
        content->Rect().SetSizeDelta({0, height});
        content->Rect().SetAnchoredPosition({0, 0});
        auto* s = view->AddComponent<ScrollRect>();
        s->content = content;
        return s;
    }
    float ContentY(ScrollRect* s) { return s->content->Rect().anchoredPosition().y; }
    // Press, cross the drag threshold, then move by `by` in `frames` steps.
    void Drag(Vec2 from, Vec2 by, int frames, bool release = true) {
        Pointer(PointerAction::Down, from);
        Tick();
        Vec2 at = from + Vec2{0, by.y > 0 ? 10.0f : -10.0f};
        Pointer(PointerAction::Move, at);  // the drag begins here
        Tick();
        for (int i = 1; i <= frames; ++i) {
            Pointer(PointerAction::Move, at + by * (static_cast<float>(i) / frames));
            Tick();
        }
        if (release) {
            Pointer(PointerAction::Up, at + by);
            Tick();
        }
    }
};

TEST_F(ScrollRectTest, FollowsTheDragAlongItsAxisOnly) {
    ScrollRect* s = MakeScroll(1200);
    Drag({360, 600}, {0, 300}, 1, false);
    EXPECT_FLOAT_EQ(ContentY(s), 300) << "moved with the pointer from where the drag began";
    EXPECT_TRUE(s->IsDragging());
    Pointer(PointerAction::Move, {500, 910});  // sideways too: a vertical view ignores x
    Tick();
    EXPECT_FLOAT_EQ(s->content->Rect().anchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(ContentY(s), 300);
    Pointer(PointerAction::Up, {500, 910});
    Tick();
    EXPECT_FALSE(s->IsDragging());
}

// The wheel at the pointer: toward the player shows what lies below, and it stops at
// the ends instead of stretching; the scroll reaches the view through a button in it.
TEST_F(ScrollRectTest, TheWheelScrollsTheViewUnderThePointerAndStopsAtItsEnds) {
    ScrollRect* s = MakeScroll(1200);
    auto* button = MakeBox("Button", {360, 700}, {200, 80}, s->content);
    button->AddComponent<engine::Button>();
    Pointer(PointerAction::Move, {360, 700});
    engine::Input::PushScroll({0, -1});
    Tick();
    EXPECT_FLOAT_EQ(ContentY(s), 80);
    engine::Input::PushScroll({0, -0.5f});  // a touchpad's part of a notch
    engine::Input::PushScroll({0, -0.25f});
    Tick();
    EXPECT_FLOAT_EQ(ContentY(s), 140) << "one frame's scrolls add up";
    engine::Input::PushScroll({0, -20});
    Tick();
    EXPECT_FLOAT_EQ(ContentY(s), 800) << "stops with the content's bottom at the view's";
    engine::Input::PushScroll({0, 30});
    Tick();
    EXPECT_FLOAT_EQ(ContentY(s), 0);

    // Outside the view the wheel does nothing to it.
    Pointer(PointerAction::Move, {40, 40});
    engine::Input::PushScroll({0, -1});
    Tick();
    EXPECT_FLOAT_EQ(ContentY(s), 0);
}

// The keyboard reaches every button of a list, also those scrolled out of its view, and
// the list scrolls the focused one into view; nothing of a list an overlay covers.
TEST_F(ScrollRectTest, TheKeyboardFocusReachesEveryItemAndScrollsItIntoView) {
    ScrollRect* s = MakeScroll(1000);
    s->Object().AddComponent<engine::RectMask>();
    s->movementType = ScrollRect::Movement::Clamped;
    std::vector<engine::SceneObject*> items;
    for (int i = 0; i < 10; ++i) {  // 80 tall, 100 apart, from the content's top
        auto* item = MakeBox("Item" + std::to_string(i), {360, 790.0f - 100.0f * i}, {300, 80}, s->content);
        item->AddComponent<engine::Button>();
        items.push_back(item);
    }
    const auto focused = [this] { return events->Selected() ? events->Selected()->Object().Name() : ""; };
    const auto inView = [](engine::SceneObject* o) {
        const auto c = o->Rect().WorldCorners();
        return c[0].y >= 440 - 0.01f && c[2].y <= 840 + 0.01f;
    };
    Press(engine::Key::Tab);
    ASSERT_EQ(focused(), "Item0");
    for (int i = 1; i < 10; ++i) {
        Press(engine::Key::Down);
        ASSERT_EQ(focused(), "Item" + std::to_string(i)) << "out of view at first, reached all the same";
        EXPECT_TRUE(inView(items[static_cast<std::size_t>(i)])) << i;
    }
    EXPECT_FLOAT_EQ(ContentY(s), 600) << "at the end, not past it";
    Press(engine::Key::Tab);
    EXPECT_EQ(focused(), "Item0") << "round to the first";
    EXPECT_FLOAT_EQ(ContentY(s), 0);

    MakeBox("Outside", {360, 1100}, {200, 80})->AddComponent<engine::Button>();
    MakeBox("Overlay", {360, 640}, {720, 600});  // over the whole list
    Press(engine::Key::Tab);
    EXPECT_EQ(focused(), "Outside");
    Press(engine::Key::Tab);
    EXPECT_EQ(focused(), "Outside") << "the covered list's items are out of reach";
    EXPECT_FLOAT_EQ(ContentY(s), 0);
}

TEST_F(ScrollRectTest, ElasticEndsStretchThenSpringBackAndClampedEndsStop) {
    struct Case {
        ScrollRect::Movement movement;
        float pull;  // downward past the top end
        float whileHeld;
    };
    const float rubber = (1 - 1 / (200 * 0.55f / 400 + 1)) * 400;  // 86.27 of 200
    const Case cases[] = {
        {ScrollRect::Movement::Elastic, 200, -rubber},
        {ScrollRect::Movement::Clamped, 200, 0},
        {ScrollRect::Movement::Unrestricted, 200, -200},
    };
    for (const Case& c : cases) {
        ScrollRect* s = MakeScroll(1200);
        s->movementType = c.movement;
        s->inertia = false;
        Drag({360, 700}, {0, -c.pull}, 1, false);
        EXPECT_NEAR(ContentY(s), c.whileHeld, 0.01f) << static_cast<int>(c.movement);
        Pointer(PointerAction::Up, {360, 500});
        Tick(60);
        const float rest = c.movement == ScrollRect::Movement::Unrestricted ? -200.0f : 0.0f;
        EXPECT_NEAR(ContentY(s), rest, 0.5f) << "after a second, " << static_cast<int>(c.movement);
        engine::SceneObject::DestroyImmediate(&s->Object());
    }

    // Past the bottom end: the content's bottom comes back to the view's bottom.
    ScrollRect* s = MakeScroll(1200);
    s->inertia = false;
    Drag({360, 460}, {0, 1000}, 4);
    EXPECT_GT(ContentY(s), 800) << "stretched past the end (800)";
    Tick(60);
    EXPECT_NEAR(ContentY(s), 800, 0.5f);
    EXPECT_NEAR(s->VerticalNormalizedPosition(), 0, 1e-3f);
}

TEST_F(ScrollRectTest, InertiaDecaysByTheDecelerationRatePerSecond) {
    ScrollRect* s = MakeScroll(6000);
    Drag({360, 460}, {0, 300}, 15);  // 20 units a frame: 1200 per second
    const float v0 = s->velocity().y;
    EXPECT_NEAR(v0, 1200, 120) << "the drag's speed is kept";
    const float y0 = ContentY(s);
    Tick(60);
    EXPECT_NEAR(s->velocity().y / v0, 0.135f, 0.01f) << "one second later";
    // Distance glided: v0 (1 - r) / -ln r over that second.
    EXPECT_NEAR(ContentY(s) - y0, v0 * (1 - 0.135f) / -std::log(0.135f), 10);
    Tick(600);
    EXPECT_EQ(s->velocity(), (Vec2{0, 0})) << "comes to rest";

    s->inertia = false;
    s->SetVelocity({0, 0});
    s->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(ContentY(s), 0, 0.01f) << "1: the top";
    Vec2 seen{-1, -1};
    s->onValueChanged.Add(this, [&](Vec2 n) { seen = n; });
    s->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(ContentY(s), 2800, 0.01f);
    EXPECT_FLOAT_EQ(seen.y, 0.5f);
}

}  // namespace
