/*
 * Checks references to scene objects and components that empty themselves when the target goes,
 * and that are redirected when a tree is copied. Pointer holds the three forms used here: to an
 * object, to a component, and a list. One test destroys targets and reads the references
 * afterwards. The other copies a detached template and expects references inside the tree to lead
 * to the matching parts of the copy, while those leading outside keep their target.
 */
#include "engine/Ref.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EngineFixture.h"
#include "engine/SceneObject.h"

namespace {
using engine::Ref;
using engine::SceneObject;
using enginetest::EngineTest;

// Points at parts of a card: no Remap of its own.
class Pointer : public engine::Cloneable<Pointer> {
public:
    Ref<SceneObject> object;
    Ref<Pointer> component;
    std::vector<Ref<SceneObject>> list;
};

class RefTest : public EngineTest {};

TEST_F(RefTest, ReadsEmptyOnceItsTargetIsDestroyed) {
    SceneObject* holder = Make("Holder");
    auto* p = holder->AddComponent<Pointer>();
    SceneObject* panel = Make("Panel");
    SceneObject* child = Make("Child", panel);
    auto* onChild = child->AddComponent<Pointer>();
    p->object = child;
    p->component = onChild;
    p->list = {panel, child};
    EXPECT_EQ(p->object.Get(), child);
    EXPECT_EQ(p->component.Get(), onChild);

    // The references are read with no frame in between, so they must be empty as soon as Destroy
    // returns. Only the parent is destroyed; the child and its component are reached through it.
    SceneObject::Destroy(panel);
    EXPECT_EQ(p->object.Get(), nullptr) << "a child goes with its parent";
    EXPECT_EQ(p->component.Get(), nullptr) << "a component goes with its object";
    EXPECT_FALSE(p->list[0]);
    EXPECT_FALSE(p->list[1]);

    SceneObject* other = Make("Other");
    p->object = other;
    SceneObject::DestroyImmediate(other);
    EXPECT_EQ(p->object.Get(), nullptr);
    EXPECT_TRUE(p->object == nullptr);
}

TEST_F(RefTest, ACopyOfATemplatePointsInsideItselfAndOutsideAsBefore) {
    SceneObject* outside = Make("Outside");
    // The template belongs to this pointer and not to the scene, so the test decides when it dies.
    // Face belongs to the tree below it.
    auto card = std::make_shared<SceneObject>("Card");
    SceneObject* face = SceneObject::Create("Face", card.get());
    auto* faceBits = face->AddComponent<Pointer>();
    auto* p = card->AddComponent<Pointer>();
    p->object = face;
    p->component = faceBits;
    // One entry of each kind: a child, an object outside the tree, and the root itself. A copy has
    // to redirect the first and the last and keep the middle one.
    p->list = {face, outside, card.get()};
    faceBits->object = card.get();  // a child pointing at its root

    SceneObject* copy = SceneObject::Instantiate(*card, Make("Grid"));
    ASSERT_NE(copy, nullptr);
    SceneObject* copyFace = copy->Find("Face");
    const auto* q = copy->GetComponent<Pointer>();
    ASSERT_NE(copyFace, nullptr);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->object.Get(), copyFace);
    EXPECT_EQ(q->component.Get(), copyFace->GetComponent<Pointer>());
    // Comparing with the copy's own component is not enough on its own: this rules out that both
    // names lead to the template's component.
    EXPECT_NE(q->component.Get(), faceBits);
    ASSERT_EQ(q->list.size(), 3u);
    EXPECT_EQ(q->list[0].Get(), copyFace);
    EXPECT_EQ(q->list[1].Get(), outside) << "a target outside the template is shared";
    EXPECT_EQ(q->list[2].Get(), copy);
    const auto* copyFaceBits = copyFace->GetComponent<Pointer>();
    ASSERT_NE(copyFaceBits, nullptr);
    EXPECT_EQ(copyFaceBits->object.Get(), copy);
    // The template keeps its own.
    EXPECT_EQ(p->object.Get(), face);
    EXPECT_EQ(faceBits->object.Get(), card.get());

    // A copy of the copy points inside the second copy; destroying one copy leaves the
    // other's references whole.
    SceneObject* second = SceneObject::Instantiate(*copy, Make("Grid2"));
    const auto* r = second->GetComponent<Pointer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->object.Get(), second->Find("Face"));
    // Second was made from this copy, so a reference still leading into it would now read empty.
    SceneObject::DestroyImmediate(copy);
    EXPECT_EQ(r->object.Get(), second->Find("Face"));
    EXPECT_EQ(r->list[1].Get(), outside);

    // Dropping the template empties the references into it.
    Ref<SceneObject> intoTemplate = face;
    // This is the last owner, so the whole tree is destroyed here, and a reference held outside
    // the tree must notice it too.
    card.reset();
    EXPECT_EQ(intoTemplate.Get(), nullptr);
}

}  // namespace
