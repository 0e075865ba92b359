#include "engine/ui/DrawListBuilder.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/EngineFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"

namespace {
using engine::DrawList;
using engine::SceneObject;

// Adds one vertex whose colour carries its alpha and whose x names the graphic.
class Marker : public engine::Cloneable<Marker, engine::Graphic> {
public:
    explicit Marker(float id) : id_(id) {}
    void Populate(DrawList& list, float alpha) override {
        const auto v = list.AddVertex({{id_, 0}, Tinted(color, alpha), {}});
        // Using one vertex three times gives a triangle without area, enough to give the graphic
        // indices as well as a vertex.
        list.AddTriangle(v, v, v);
    }

private:
    float id_;
};

class DrawListBuilderTest : public enginetest::EngineTest {
protected:
    SceneObject* Node(const std::string& name, float id, SceneObject* parent = nullptr) {
        SceneObject* o = Make(name, parent);
        o->Rect().Stretch();
        o->AddComponent<Marker>(id);
        return o;
    }
    // The ids in draw order.
    std::string Order() {
        // The ids are joined without a separator, so they must be single digits to be told apart.
        DrawList list;
        engine::DrawListBuilder::Build(*scene, list);
        std::string s;
        for (const auto& v : list.Vertices()) s += std::to_string(static_cast<int>(v.position.x));
        return s;
    }
    float AlphaOf(float id) {
        DrawList list;
        engine::DrawListBuilder::Build(*scene, list);
        for (const auto& v : list.Vertices())
            if (v.position.x == id) return v.color.a;
        // No alpha is negative, so -1 means that the graphic was not drawn.
        return -1;
    }
};

TEST_F(DrawListBuilderTest, SiblingOrderParentsFirstInactiveSkipped) {
    SceneObject* a = Node("A", 1);
    Node("A1", 2, a);
    SceneObject* a2 = Node("A2", 3, a);
    Node("A2a", 4, a2);
    SceneObject* b = Node("B", 5);
    EXPECT_EQ(Order(), "12345");
    // A2 moves ahead of A1 and takes its child along: 1, then 3 4, then 2. Deactivating A2 then
    // removes both 3 and 4, while disabling a Marker removes that graphic alone.
    a2->SetAsFirstSibling();
    EXPECT_EQ(Order(), "13425");
    a2->SetActive(false);
    EXPECT_EQ(Order(), "125");
    b->GetComponent<Marker>()->SetEnabled(false);
    EXPECT_EQ(Order(), "12");
}

TEST_F(DrawListBuilderTest, GroupAlphaMultipliesDownTheTree) {
    SceneObject* outer = Node("Outer", 1);
    SceneObject* inner = Node("Inner", 2, outer);
    SceneObject* leaf = Node("Leaf", 3, inner);
    leaf->GetComponent<Marker>()->color = engine::Color(1, 1, 1, 0.5f);
    auto* g1 = outer->AddComponent<engine::CanvasGroup>();
    auto* g2 = inner->AddComponent<engine::CanvasGroup>();
    g1->alpha = 0.5f;
    g2->alpha = 0.4f;
    EXPECT_FLOAT_EQ(AlphaOf(1), 0.5f) << "a group fades its own object's graphics";
    EXPECT_FLOAT_EQ(AlphaOf(2), 0.2f);
    EXPECT_FLOAT_EQ(AlphaOf(3), 0.1f) << "times the graphic's own alpha";
    // EffectiveAlpha covers the groups only, 0.5 * 0.4 = 0.2. The leaf's own 0.5 comes in when it
    // is drawn, which gives the 0.1 above.
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(*leaf), 0.2f);
    g2->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(AlphaOf(2), 0.4f);
    g2->ignoreParentGroups = false;
    g2->SetEnabled(false);
    EXPECT_FLOAT_EQ(AlphaOf(2), 0.5f) << "a disabled group counts for nothing";
    g1->alpha = 0;
    EXPECT_EQ(Order(), "") << "a transparent subtree is not drawn at all";
    g1->alpha = 7;
    EXPECT_FLOAT_EQ(AlphaOf(1), 1.0f) << "alpha is clamped";
}

TEST_F(DrawListBuilderTest, MasksClipTheirChildrenAndNestedMasksIntersect) {
    SceneObject* outer = Make("Outer");
    outer->Rect().Place({0, 0}, {200, 200}, {100, 100}, {0, 0});
    outer->AddComponent<engine::RectMask>();
    auto* outerImage = outer->AddComponent<engine::Image>();
    SceneObject* inner = Make("Inner", outer);
    inner->Rect().Place({0, 0}, {100, 400}, {150, -50}, {0, 0});
    inner->AddComponent<engine::RectMask>();
    inner->AddComponent<engine::Image>();
    SceneObject* leaf = Make("Leaf", inner);
    leaf->Rect().Stretch();
    leaf->AddComponent<engine::Image>();
    (void)outerImage;

    DrawList list;
    engine::DrawListBuilder::Build(*scene, list);
    // The three images have three different clip states, so they cannot share a command, and the
    // commands follow the draw order.
    ASSERT_EQ(list.Commands().size(), 3u);
    EXPECT_FALSE(list.Commands()[0].clipped) << "a mask does not clip its own graphic";
    ASSERT_TRUE(list.Commands()[1].clipped);
    EXPECT_EQ(list.Commands()[1].clip, (engine::Rect{100, 100, 200, 200}));
    ASSERT_TRUE(list.Commands()[2].clipped);
    // Inner spans x 250..350, y 50..450 in the canvas; within Outer: x 250..300, y 100..300.
    EXPECT_EQ(list.Commands()[2].clip, (engine::Rect{250, 100, 50, 200}));

    // Inner now starts at x 100 + 500 = 600, past Outer's right edge at 300. The leaf's clip is
    // the empty intersection of both masks, so it is dropped. Inner's own image is clipped by
    // Outer alone and keeps its command. The same list is built into again, and a count of 2 shows
    // that Build replaces the old contents.
    inner->Rect().SetAnchoredPosition({500, 0});  // entirely outside Outer
    engine::DrawListBuilder::Build(*scene, list);
    EXPECT_EQ(list.Commands().size(), 2u) << "what is clipped to nothing is skipped";
}

}  // namespace
