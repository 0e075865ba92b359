/*
 * Checks which object a point hits when rects overlap, are clipped by a mask, sit in a canvas
 * group, are switched off or are turned and scaled. Box builds the rects, Hit names the topmost
 * object under a point and All lists the names from the top down, so the expected results read as
 * plain strings. Within a test the scene is changed step by step, so an expectation rests on the
 * changes made above it.
 */
#include "engine/ui/UiRaycaster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace {
using engine::SceneObject;
using engine::UiRaycaster;

class Flat : public engine::Cloneable<Flat, engine::Graphic> {
public:
    // Nothing is drawn because hits are worked out from the rect, not from drawn geometry.
    void Populate(engine::DrawList&, float) override {}
};

// Rects laid out in canvas units from a lower-left corner.
class UiRaycasterTest : public enginetest::EngineTest {
protected:
    SceneObject* Box(const std::string& name, float x, float y, float w, float h,
                     SceneObject* parent = nullptr) {
        SceneObject* o = Make(name, parent);
        // The zero pairs make x and y the lower-left corner, so Child at 50,50 with size 100
        // covers 50 to 150.
        o->Rect().Place({0, 0}, {w, h}, {x, y}, {0, 0});
        o->AddComponent<Flat>();
        return o;
    }
    std::string Hit(float x, float y) {
        SceneObject* o = UiRaycaster::Raycast(*scene, {x, y});
        // A miss gives "-" here, while All gives an empty string for it.
        return o ? o->Name() : "-";
    }
    std::string All(float x, float y) {
        std::vector<engine::RaycastHit> hits;
        UiRaycaster::RaycastAll(*scene, {x, y}, hits);
        std::string s;
        for (const auto& h : hits) s += (s.empty() ? "" : " ") + h.object->Name();
        return s;
    }
};

TEST_F(UiRaycasterTest, TopmostInDrawOrder) {
    SceneObject* back = Box("Back", 0, 0, 400, 400);
    Box("Child", 50, 50, 100, 100, back);
    Box("Later", 100, 100, 100, 100);  // a later root sibling draws over Back's subtree
    struct Case {
        float x, y;
        const char* hit;
        const char* all;
    };
    // At 120,120 the point lies in Child (50 to 150), Later (100 to 200) and Back (0 to 400); at
    // 180,180 it has left Child, so only two remain.
    const Case cases[] = {
        {10, 10, "Back", "Back"},
        {60, 60, "Child", "Child Back"},
        {120, 120, "Later", "Later Child Back"},
        {180, 180, "Later", "Later Back"},
        {500, 500, "-", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Hit(c.x, c.y), c.hit) << c.x << "," << c.y;
        EXPECT_EQ(All(c.x, c.y), c.all) << c.x << "," << c.y;
    }
    // Index -1 puts Back last among its siblings, so its whole subtree now draws over Later.
    back->SetSiblingIndex(-1);
    EXPECT_EQ(Hit(120, 120), "Child") << "moved to the top";
}

TEST_F(UiRaycasterTest, FlagsGroupsMasksAndActivity) {
    SceneObject* panel = Box("Panel", 0, 0, 300, 300);
    Flat* panelGraphic = panel->GetComponent<Flat>();
    SceneObject* viewport = Box("Viewport", 0, 0, 100, 100, panel);
    viewport->AddComponent<engine::RectMask>();
    Box("Content", 0, 0, 250, 250, viewport);  // larger than its mask
    SceneObject* overlay = Box("Overlay", 200, 200, 100, 100);
    // Glass is the last root and covers the whole panel, so the hits below also show that a
    // graphic with raycastTarget off is passed over.
    if (auto* glass = Box("Glass", 0, 0, 300, 300)->GetComponent<Flat>()) glass->raycastTarget = false;

    EXPECT_EQ(Hit(50, 50), "Content");
    EXPECT_EQ(Hit(150, 150), "Panel") << "the content is clipped away outside its mask";
    EXPECT_EQ(Hit(250, 250), "Overlay");

    auto* group = overlay->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(Hit(250, 250), "Panel") << "a non-blocking group lets the pointer through";
    group->blocksRaycasts = true;
    group->interactable = false;
    EXPECT_EQ(Hit(250, 250), "Overlay") << "interactable is the widgets' business, not the raycaster's";
    group->SetEnabled(false);
    group->blocksRaycasts = false;
    EXPECT_EQ(Hit(250, 250), "Overlay") << "a disabled group counts for nothing";

    overlay->SetActive(false);
    EXPECT_EQ(Hit(250, 250), "Panel");
    panelGraphic->SetEnabled(false);
    // Content reaches this far, but its mask ends at 100.
    EXPECT_EQ(Hit(250, 250), "-");
    EXPECT_EQ(Hit(50, 50), "Content") << "a disabled graphic does not hide its children";
}

TEST_F(UiRaycasterTest, CanvasSortingOrderAndTransformedRects) {
    SceneObject* popup = Box("Popup", 0, 0, 200, 200);
    popup->AddComponent<engine::Canvas>()->sortingOrder = 10;
    Box("Board", 0, 0, 200, 200);
    EXPECT_EQ(Hit(100, 100), "Popup") << "sorting order beats sibling order";

    SceneObject* spun = Box("Spun", 400, 400, 100, 100);
    // Moving the pivot to the centre needs the position set to 450,450 as well, so that the square
    // still covers 400 to 500. Turned by 45 degrees, its corners lie about 70.7 from the centre:
    // the top one is near 520.7, above the 515 tested.
    spun->Rect().SetPivot({0.5f, 0.5f});
    spun->Rect().SetAnchoredPosition({450, 450});
    spun->Rect().SetRotation(45);
    EXPECT_EQ(Hit(450, 515), "Spun") << "inside the rotated square's top corner";
    EXPECT_EQ(Hit(405, 405), "-") << "the unrotated corner is outside";
    // The point tested is the one the rect shrinks to.
    spun->Rect().SetLocalScale({0, 0});
    EXPECT_EQ(Hit(450, 450), "-") << "a zero scale hits nothing";
}

}  // namespace
