/*
 * Checks how a window's pixel size becomes a canvas size, a scale and an offset, and how layout
 * and pointer input follow from them. The plain tests call Compute and map points through the
 * transform it returns. The fixture tests go through Apply, which works on the scaler in the scene
 * and also sets the transform held by UiSystem. That transform is shared state, so the tests that
 * call Apply put the default back at their end.
 */
#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>

#include "backend/sdl/SdlInput.h"
#include "engine/EngineFixture.h"
#include "engine/ui/UiSystem.h"

namespace {
using engine::CanvasScaler;
using engine::Vec2;
using Mode = engine::CanvasScaler::ScreenMatchMode;

TEST(CanvasScalerTest, CanvasSizeAndScaleFromThePixelSize) {
    struct Case {
        int w, h;
        Mode mode;
        float match;
        bool letterbox;
        Vec2 canvas;
        float scale;
        Vec2 offset;
    };
    // The expected values come from two ratios, w / 720 and h / 1280. For 1000 x 1000 they are
    // 1.389 and 0.78125: Expand takes the smaller, so the canvas is 1000 / 0.78125 = 1280 each
    // way, and Shrink takes the larger, giving 720. MatchWidthOrHeight blends them as powers: for
    // 1440 x 1280 at 0.5 the scale is sqrt(2 * 1) = 1.41421. Letterbox keeps 720 x 1280 and
    // centres it, so the 1000 - 562.5 = 437.5 spare pixels put 218.75 on the left.
    const Case cases[] = {
        {720, 1280, Mode::Expand, 0, false, {720, 1280}, 1, {}},
        {1440, 2560, Mode::Expand, 0, false, {720, 1280}, 2, {}},  // high DPI: same canvas
        {360, 640, Mode::Expand, 0, false, {720, 1280}, 0.5f, {}},
        {1000, 1000, Mode::Expand, 0, false, {1280, 1280}, 0.78125f, {}},  // wide: extends sideways
        {720, 1560, Mode::Expand, 0, false, {720, 1560}, 1, {}},           // tall phone: extends down
        {1000, 1000, Mode::Shrink, 0, false, {720, 720}, 1000.0f / 720, {}},
        {1440, 1280, Mode::MatchWidthOrHeight, 0, false, {720, 640}, 2, {}},
        {1440, 1280, Mode::MatchWidthOrHeight, 1, false, {1440, 1280}, 1, {}},
        {1440, 1280, Mode::MatchWidthOrHeight, 0.5f, false, {1018.23f, 905.10f}, 1.41421f, {}},
        {1000, 1000, Mode::Expand, 0, true, {720, 1280}, 0.78125f, {218.75f, 0}},
        {720, 2000, Mode::Expand, 0, true, {720, 1280}, 1, {0, 360}},
    };
    for (const Case& c : cases) {
        CanvasScaler::Settings s;
        s.screenMatchMode = c.mode;
        s.matchWidthOrHeight = c.match;
        s.letterbox = c.letterbox;
        const auto r = CanvasScaler::Compute(s, c.w, c.h);
        // The tolerances allow for expected values that are themselves rounded, such as 1018.23
        // and 1.41421.
        EXPECT_NEAR(r.canvasSize.x, c.canvas.x, 0.05f) << c.w << "x" << c.h;
        EXPECT_NEAR(r.canvasSize.y, c.canvas.y, 0.05f) << c.w << "x" << c.h;
        EXPECT_NEAR(r.transform.scale, c.scale, 1e-4f) << c.w << "x" << c.h;
        EXPECT_NEAR(r.transform.offset.x, c.offset.x, 0.01f);
        EXPECT_NEAR(r.transform.offset.y, c.offset.y, 0.01f);
    }
    // Nonsense sizes still give a usable canvas.
    for (int bad : {0, -5}) {
        const auto r = CanvasScaler::Compute({}, bad, bad);
        // A zero scale could not be undone when pixels are mapped back, and a negative one would
        // mirror the canvas.
        EXPECT_GT(r.transform.scale, 0);
        EXPECT_GT(r.canvasSize.x, 0);
    }
}

// Letterboxing 1000 x 1000 gives scale 0.78125 and offset {218.75, 0}. Canvas y grows up and pixel
// y down, so canvas y 0 lands on pixel 1280 * 0.78125 = 1000 and canvas y 1280 on pixel 0.
TEST(CanvasScalerTest, PixelsAndCanvasMapBothWaysWithTheYFlip) {
    CanvasScaler::Settings s;
    s.letterbox = true;
    const auto t = CanvasScaler::Compute(s, 1000, 1000).transform;
    // The canvas's lower-left is at the bottom of the letterboxed column.
    const Vec2 ll = t.ToPixels({0, 0}), ur = t.ToPixels({720, 1280});
    EXPECT_NEAR(ll.x, 218.75f, 0.01f);
    EXPECT_NEAR(ll.y, 1000, 0.01f);
    EXPECT_NEAR(ur.x, 781.25f, 0.01f);
    EXPECT_NEAR(ur.y, 0, 0.01f);
    for (Vec2 p : {Vec2{0, 0}, Vec2{360, 640}, Vec2{12.5f, 1000}}) {
        const Vec2 back = t.ToCanvas(t.ToPixels(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
    // A rect's origin changes corner in the flip: the canvas rect starts at its lower-left, the
    // pixel rect at its upper-left, hence y 0 and not 1000.
    const engine::Rect px = t.ToPixelRect({0, 0, 720, 1280});
    EXPECT_NEAR(px.x, 218.75f, 0.01f);
    EXPECT_NEAR(px.y, 0, 0.01f);
    EXPECT_NEAR(px.height, 1000, 0.01f);
}

TEST(CanvasScalerTest, HighDpiPointerPositionsLandInCanvasUnits) {
    // A 360 x 640 point window with a 720 x 1280 pixel drawable (2x).
    backend::SdlInput input;
    input.SetSizes(360, 640, 720, 1280);
    // The transform is computed from the pixel size, because window points are turned into pixels
    // first: (180, 320) becomes pixel (360, 640), which at scale 1 is canvas (360, 1280 - 640).
    input.SetTransform(CanvasScaler::Compute({}, 720, 1280).transform);
    const Vec2 centre = input.WindowToCanvas(180, 320);
    EXPECT_NEAR(centre.x, 360, 1e-3f);
    EXPECT_NEAR(centre.y, 640, 1e-3f);
    const Vec2 topLeft = input.WindowToCanvas(0, 0);
    EXPECT_NEAR(topLeft.y, 1280, 1e-3f) << "window y grows down, canvas y up";
}

// Anchors and pivots resolve against the canvas the scaler decides.
class ScaledLayoutTest : public enginetest::EngineTest {};

TEST_F(ScaledLayoutTest, AnchorsFollowTheScaledCanvas) {
    auto* scaler = Make("Canvas")->AddComponent<CanvasScaler>();
    engine::SceneObject* canvas = &scaler->Object();
    // Stretching ties this object to the scene's canvas rect, so its children's anchors see each
    // new size.
    canvas->Rect().Stretch();
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        // Expected world rect on a 720 x 1280 canvas and on a 1280 x 1280 one.
        engine::Rect portrait, square;
    };
    // Where both anchors are equal, sizeDelta is the size itself: in the second case the right
    // edge is at 720 - 32 = 688, so x is 588, and on the square canvas 1280 - 32 - 100 = 1148.
    // Where they lie apart, sizeDelta is added to the span between them: 720 - 64 = 656 wide.
    const Case cases[] = {
        {{0, 1}, {0, 1}, {0, 1}, {32, -32}, {100, 50}, {32, 1198, 100, 50}, {32, 1198, 100, 50}},
        {{1, 0}, {1, 0}, {1, 0}, {-32, 32}, {100, 50}, {588, 32, 100, 50}, {1148, 32, 100, 50}},
        {{0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {260, 590, 200, 100},
         {540, 590, 200, 100}},
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-64, 120}, {32, 0, 656, 120}, {32, 0, 1216, 120}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 720, 1280}, {0, 0, 1280, 1280}},
        {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {690, 690}, {15, 580, 690, 690}, {295, 580, 690, 690}},
    };
    std::vector<engine::SceneObject*> nodes;
    for (const Case& c : cases) {
        engine::SceneObject* o = Make("Node", canvas);
        o->Rect().SetAnchors(c.anchorMin, c.anchorMax);
        o->Rect().SetPivot(c.pivot);
        o->Rect().SetAnchoredPosition(c.position);
        o->Rect().SetSizeDelta(c.sizeDelta);
        nodes.push_back(o);
    }
    // The nodes are not touched between the passes, so the second pass shows that the layout is
    // worked out again from the anchors.
    for (int pass = 0; pass < 2; ++pass) {
        CanvasScaler::Apply(*scene, pass == 0 ? 1440 : 1000, pass == 0 ? 2560 : 1000);
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const engine::Rect& want = pass == 0 ? cases[i].portrait : cases[i].square;
            // Corner 0 is the lower-left and corner 2 the upper-right, so their difference is the
            // size.
            const auto corners = nodes[i]->Rect().WorldCorners();
            EXPECT_NEAR(corners[0].x, want.x, 0.01f) << "case " << i << " pass " << pass;
            EXPECT_NEAR(corners[0].y, want.y, 0.01f) << "case " << i << " pass " << pass;
            EXPECT_NEAR(corners[2].x - corners[0].x, want.width, 0.01f) << "case " << i << " pass " << pass;
            EXPECT_NEAR(corners[2].y - corners[0].y, want.height, 0.01f) << "case " << i << " pass " << pass;
        }
    }
    EXPECT_FLOAT_EQ(engine::UiSystem::PixelScale(), 1000.0f / 1280) << "the last pass's scale";
    engine::UiSystem::SetTransform({});
}

TEST_F(ScaledLayoutTest, ARuleSwitchedAtRunTimeTakesEffectAtTheNextUpdate) {
    auto* scaler = Make("Canvas")->AddComponent<CanvasScaler>();
    EXPECT_TRUE(CanvasScaler::NeedsApply(*scene)) << "never applied yet";
    CanvasScaler::Apply(*scene, 1080, 2400);  // a tall phone: expand takes the width's 1.5
    EXPECT_FALSE(CanvasScaler::NeedsApply(*scene));
    EXPECT_FLOAT_EQ(scaler->AppliedScale(), 1.5f);

    scaler->settings.screenMatchMode = Mode::Shrink;
    EXPECT_TRUE(CanvasScaler::NeedsApply(*scene));
    EXPECT_FLOAT_EQ(scaler->AppliedScale(), 1.5f) << "the old rule holds until the next update";
    EXPECT_FLOAT_EQ(scene->CanvasRect().width, 720);
    CanvasScaler::Apply(*scene, 1080, 2400);
    EXPECT_FLOAT_EQ(scaler->AppliedScale(), 1.875f) << "shrink takes the height's 2400 / 1280";
    EXPECT_FLOAT_EQ(scene->CanvasRect().height, 1280);

    scaler->settings.screenMatchMode = Mode::MatchWidthOrHeight;
    scaler->settings.matchWidthOrHeight = 1;
    CanvasScaler::Apply(*scene, 1080, 2400);
    EXPECT_FLOAT_EQ(scaler->AppliedScale(), 1.875f);
    // Matching the height fully gives the same 1.875 as Shrink did, so the scale alone cannot show
    // that the new rule was taken up. The applied settings can.
    EXPECT_EQ(scaler->AppliedSettings(), scaler->settings);
    engine::UiSystem::SetTransform({});
}

}  // namespace
