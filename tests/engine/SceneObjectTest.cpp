/*
 * Builds small object trees in a scene and checks the rules of the hierarchy: sibling order,
 * active state, reparenting, lookup, cloning and destruction. Probe components write their
 * lifecycle calls to a journal, so many tests read the exact order of those calls as their result.
 * Raw object pointers belong to the tree and dangle once the object or an ancestor is destroyed,
 * which can be at once or at the end of a frame depending on the call.
 */
#include "engine/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"

namespace {
using engine::SceneObject;
using enginetest::EngineTest;
using enginetest::Probe;

// Joins the names in child order, so with one-letter names a whole arrangement reads as a single
// string such as "BCAD".
std::string ChildNames(const SceneObject& o) {
    std::string s;
    for (std::size_t i = 0; i < o.ChildCount(); ++i) s += o.Child(i)->Name();
    return s;
}

class SceneObjectTest : public EngineTest {};

TEST_F(SceneObjectTest, ChildrenKeepTheirOrderAndSiblingIndexMovesThem) {
    struct Case {
        const char* name;
        std::function<void(SceneObject& a, SceneObject& b, SceneObject& c, SceneObject& d)> op;
        const char* order;
    };
    // An index counts positions after the object has been taken out: moving A to 2 in ABCD first
    // leaves BCD, then gives BCAD. A negative index, or one past the end, means last.
    const std::vector<Case> cases = {
        {"untouched", [](auto&, auto&, auto&, auto&) {}, "ABCD"},
        {"last to first", [](auto&, auto&, auto&, SceneObject& d) { d.SetAsFirstSibling(); }, "DABC"},
        {"first to last", [](SceneObject& a, auto&, auto&, auto&) { a.SetAsLastSibling(); }, "BCDA"},
        {"to the middle", [](SceneObject& a, auto&, auto&, auto&) { a.SetSiblingIndex(2); }, "BCAD"},
        {"middle backwards", [](auto&, auto&, SceneObject& c, auto&) { c.SetSiblingIndex(0); }, "CABD"},
        {"past the end is last", [](auto&, SceneObject& b, auto&, auto&) { b.SetSiblingIndex(99); }, "ACDB"},
        {"negative is last", [](auto&, SceneObject& b, auto&, auto&) { b.SetSiblingIndex(-1); }, "ACDB"},
        {"to its own index", [](auto&, auto&, SceneObject& c, auto&) { c.SetSiblingIndex(2); }, "ABCD"},
        {"same parent at an index",
         [](SceneObject& a, SceneObject& b, auto&, auto&) { b.SetParent(a.Parent(), 0); }, "BACD"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        SceneObject* parent = Make(std::string("Parent-") + tc.name);
        SceneObject* a = Make("A", parent);
        SceneObject* b = Make("B", parent);
        SceneObject* c = Make("C", parent);
        SceneObject* d = Make("D", parent);
        tc.op(*a, *b, *c, *d);
        EXPECT_EQ(ChildNames(*parent), tc.order);
        // The index an object reports must agree with its place in the parent after each move, for
        // the siblings that shifted as well as the one that moved.
        for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
            EXPECT_EQ(parent->Child(i)->SiblingIndex(), static_cast<int>(i));
            EXPECT_EQ(parent->Child(i)->Parent(), parent);
        }
    }
}

TEST_F(SceneObjectTest, ActiveInHierarchyFollowsEveryAncestor) {
    struct Case {
        bool top, mid, leaf;
    };
    // The three bits run through all eight combinations. With bits = 5 the top and leaf are on and
    // the middle is off: the leaf keeps ActiveSelf true but is not active in the hierarchy.
    for (int bits = 0; bits < 8; ++bits) {
        const Case tc{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
        SCOPED_TRACE(bits);
        SceneObject* top = Make("Top");
        SceneObject* mid = Make("Mid", top);
        SceneObject* leaf = Make("Leaf", mid);
        leaf->SetActive(tc.leaf);
        mid->SetActive(tc.mid);
        top->SetActive(tc.top);
        EXPECT_EQ(top->ActiveSelf(), tc.top);
        EXPECT_EQ(mid->ActiveSelf(), tc.mid);
        EXPECT_EQ(leaf->ActiveSelf(), tc.leaf);
        EXPECT_EQ(top->ActiveInHierarchy(), tc.top);
        EXPECT_EQ(mid->ActiveInHierarchy(), tc.top && tc.mid);
        EXPECT_EQ(leaf->ActiveInHierarchy(), tc.top && tc.mid && tc.leaf);
        // Takes the whole tree away so that the next combination starts without another "Top"
        // beside it.
        SceneObject::DestroyImmediate(top);
    }
}

TEST_F(SceneObjectTest, SetParentRefusesCyclesAndKeepsLayoutValues) {
    SceneObject* a = Make("A");
    SceneObject* b = Make("B", a);
    SceneObject* c = Make("C", b);
    c->Rect().Place({0, 1}, {40, 30}, {5, -7}, {0, 1});
    c->Rect().SetRotation(12);

    // Accepting this would cut the loop of objects off from the root. The call is refused with a
    // log line and the old parent stays; being its own parent is refused in the same way.
    a->SetParent(c);  // its own grandchild
    EXPECT_EQ(a->Parent(), &scene->Root());
    EXPECT_EQ(LogsContaining("cycle"), 1u);
    a->SetParent(a);
    EXPECT_EQ(a->Parent(), &scene->Root());
    EXPECT_EQ(LogsContaining("cycle"), 2u);

    // The layout values are kept as they are, not converted, so the place on screen may change.
    // SetParentKeepingPosition, tested next, does the opposite.
    c->SetParent(nullptr);  // to the scene's top level
    EXPECT_EQ(c->Parent(), &scene->Root());
    EXPECT_TRUE(c->IsDescendantOf(&scene->Root()));
    EXPECT_FALSE(c->IsDescendantOf(a));
    EXPECT_EQ(c->Rect().anchorMin(), engine::Vec2(0, 1));
    EXPECT_EQ(c->Rect().sizeDelta(), engine::Vec2(40, 30));
    EXPECT_EQ(c->Rect().anchoredPosition(), engine::Vec2(5, -7));
    EXPECT_EQ(c->Rect().pivot(), engine::Vec2(0, 1));
    EXPECT_FLOAT_EQ(c->Rect().rotation(), 12);
    // The scene's root object is left out of paths.
    EXPECT_EQ(c->Path(), "C");
    EXPECT_EQ(b->ChildCount(), 0u);
}

TEST_F(SceneObjectTest, SetParentKeepingPositionLeavesThePivotWhereItIsOnTheCanvas) {
    scene->SetCanvasSize({720, 1280});
    SceneObject* canvas = Make("Canvas");
    canvas->Rect().Stretch();
    SceneObject* panel = Make("Panel", canvas);
    panel->Rect().Place({0.5f, 1}, {400, 300}, {30, -200});
    panel->Rect().SetLocalScale({0.5f, 0.5f});
    SceneObject* ghost = Make("Ghost", panel);
    ghost->Rect().Place({0, 0}, {100, 100}, {40, 60});
    // The panel's centre is at (390, 1080): half of 720 plus 30, and 1280 minus 200. At half scale
    // its lower-left corner is at (290, 1005), and the ghost's offset (40, 60) shrinks to (20,
    // 30), so this is (310, 1035).
    const engine::Vec2 before = ghost->Rect().WorldCenter();

    ghost->SetParentKeepingPosition(canvas, 0);
    EXPECT_EQ(ghost->Parent(), canvas);
    EXPECT_EQ(ghost->SiblingIndex(), 0);
    EXPECT_NEAR(ghost->Rect().WorldCenter().x, before.x, 1e-3f);
    EXPECT_NEAR(ghost->Rect().WorldCenter().y, before.y, 1e-3f);

    // Sets a known position, the canvas origin, for the trip back into the scaled panel. The
    // expected centre there is therefore simply (0, 0).
    ghost->Rect().SetAnchoredPosition({0, 0});  // anchors at the canvas's lower-left now
    ghost->SetParentKeepingPosition(panel, 0);
    EXPECT_NEAR(ghost->Rect().WorldCenter().x, 0, 1e-3f);
    EXPECT_NEAR(ghost->Rect().WorldCenter().y, 0, 1e-3f) << "through the panel's offset and half scale";
}

TEST_F(SceneObjectTest, FindByPathAndByName) {
    SceneObject* canvas = Make("Canvas");
    SceneObject* home = Make("Home", canvas);
    SceneObject* play = Make("PlayButton", home);
    SceneObject* hidden = Make("Hidden", canvas);
    SceneObject* deep = Make("PlayButton", hidden);  // same name, later in depth-first order
    hidden->SetActive(false);

    struct Case {
        const char* path;
        SceneObject* expected;
    };
    // Path lookup goes through inactive objects, skips empty segments from leading, doubled or
    // trailing slashes, and compares names with case. A path must match from its first segment, so
    // "Home" alone finds nothing.
    const std::vector<Case> cases = {
        {"Canvas", canvas},
        {"Canvas/Home/PlayButton", play},
        {"Canvas/Hidden/PlayButton", deep},
        {"/Canvas/Home", home},
        {"Canvas//Home", home},
        {"Canvas/Home/", home},
        {"Canvas/Nope", nullptr},
        {"Canvas/Home/PlayButton/Child", nullptr},
        {"Home", nullptr},  // paths start at the top level
        {"canvas", nullptr},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.path);
        EXPECT_EQ(scene->Find(tc.path), tc.expected);
    }
    EXPECT_EQ(home->Find("PlayButton"), play);
    EXPECT_EQ(play->Path(), "Canvas/Home/PlayButton");
    EXPECT_EQ(scene->Find(play->Path()), play);

    // Two objects share this name; the depth-first search reaches the one under Home first.
    EXPECT_EQ(scene->FindByName("PlayButton"), play);
    EXPECT_EQ(scene->FindByName("Hidden"), hidden);
    EXPECT_EQ(canvas->FindByName("PlayButton", false), play);
    // With false, inactive objects are passed over, and everything below Hidden counts as inactive
    // even though the button's own flag is still on.
    EXPECT_EQ(hidden->FindByName("PlayButton", false), nullptr);
    EXPECT_EQ(hidden->FindByName("PlayButton", true), deep);
    EXPECT_EQ(scene->FindByName("Missing"), nullptr);
}

// A component that points at parts of its own template and at something outside it.
class Link : public engine::Cloneable<Link> {
public:
    SceneObject* target = nullptr;
    Probe* probe = nullptr;
    SceneObject* outside = nullptr;
    // Runs on the copy, whose pointers still lead to the template's parts. The map swaps those for
    // their counterparts in the copy and hands back pointers to anything outside the template
    // unchanged.
    void Remap(const engine::CloneMap& map) override {
        target = map.Map(target);
        probe = map.Map(probe);
        outside = map.Map(outside);
    }
};
// Not copyable: left out of copies with a log line.
class Unique : public engine::Component {};

TEST_F(SceneObjectTest, InstantiateCopiesDeeplyAndRemapsPointersIntoTheCopy) {
    SceneObject* outside = Make("Outside");
    SceneObject* tpl = Make("Card");
    tpl->Rect().Place({0.25f, 0.75f}, {120, 80}, {3, 4});
    SceneObject* icon = Make("Icon", tpl);
    icon->Rect().SetLocalScale({2, 3});
    SceneObject* badge = Make("Badge", tpl);
    badge->SetActive(false);
    auto* probe = icon->AddComponent<Probe>("TplIcon", &journal, true);
    // Disabled before the first Tick, so the template's probe never updates and the copy has a
    // setting to inherit.
    probe->SetEnabled(false);
    auto* link = tpl->AddComponent<Link>();
    link->target = icon;
    link->probe = probe;
    link->outside = outside;
    tpl->AddComponent<Unique>();
    // Lets the template go through a frame first, so the checks below can tell a fresh lifecycle
    // in the copy from one carried over.
    Tick();

    SceneObject* copy = SceneObject::Instantiate(*tpl, outside);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), outside);
    EXPECT_EQ(copy->Name(), "Card");
    EXPECT_EQ(ChildNames(*copy), "IconBadge");
    EXPECT_EQ(copy->Rect().anchorMin(), engine::Vec2(0.25f, 0.75f));
    EXPECT_EQ(copy->Rect().sizeDelta(), engine::Vec2(120, 80));
    EXPECT_EQ(copy->Rect().anchoredPosition(), engine::Vec2(3, 4));
    EXPECT_EQ(copy->Child(0)->Rect().localScale(), engine::Vec2(2, 3));
    EXPECT_FALSE(copy->Child(1)->ActiveSelf());
    // One component that cannot be copied does not make Instantiate fail: it is dropped with a log
    // line and the rest of the tree is copied.
    EXPECT_EQ(copy->GetComponent<Unique>(), nullptr);
    EXPECT_EQ(LogsContaining("cannot be copied"), 1u);

    auto* copyLink = copy->GetComponent<Link>();
    ASSERT_NE(copyLink, nullptr);
    EXPECT_EQ(copyLink->target, copy->Child(0));
    auto* copyProbe = copy->Child(0)->GetComponent<Probe>();
    ASSERT_NE(copyProbe, nullptr);
    EXPECT_NE(copyProbe, probe);
    EXPECT_EQ(copyLink->probe, copyProbe);
    EXPECT_EQ(copyLink->outside, outside);
    EXPECT_EQ(link->target, icon);  // the template is untouched

    // Fresh lifecycle: the copy kept "disabled" and woke on its own.
    EXPECT_TRUE(copyProbe->Awoken());
    EXPECT_FALSE(copyProbe->enabled());
    // No Tick has run since Instantiate, so the waking happened inside that call, while Start
    // still waits for the probe to be enabled.
    EXPECT_FALSE(copyProbe->Started());
    // The copy took over the tag "TplIcon"; a new one keeps its journal lines apart from the
    // template's.
    copyProbe->SetTag("Copy");
    copyProbe->SetEnabled(true);
    Tick();
    EXPECT_EQ(journal.Of("Copy."), (std::vector<std::string>{"Copy.OnEnable", "Copy.Start", "Copy.Update"}));
    EXPECT_EQ(journal.CountOf("TplIcon.Update"), 0u);  // the template's stays disabled
}

TEST_F(SceneObjectTest, DetachedTemplatesStayAsleepUntilInstantiated) {
    SceneObject* live = Make("Live");
    live->AddComponent<Probe>("P", &journal, true);
    auto tpl = SceneObject::CloneDetached(*live);
    ASSERT_TRUE(tpl);
    EXPECT_EQ(tpl->GetScene(), nullptr);
    auto* sleeping = tpl->GetComponent<Probe>();
    // Set on the sleeping template, so both later copies carry it while the live original keeps
    // "P".
    sleeping->SetTag("Tpl");
    Tick(2);
    EXPECT_TRUE(journal.Of("Tpl.").empty());
    EXPECT_FALSE(sleeping->Awoken());

    SceneObject* a = SceneObject::Instantiate(*tpl, &scene->Root());
    SceneObject* b = SceneObject::Instantiate(*tpl, &scene->Root());
    Tick();
    EXPECT_EQ(journal.CountOf("Tpl.Awake"), 2u);
    EXPECT_EQ(journal.CountOf("Tpl.Start"), 2u);
    EXPECT_NE(a, b);
    // Two copies with four calls each: Awake, OnEnable, Start and Update. The template itself adds
    // none.
    EXPECT_TRUE(journal.Of("Tpl.").size() == 8u) << journal.Joined();
    EXPECT_FALSE(sleeping->Awoken());
}

TEST_F(SceneObjectTest, AnOnDisableThatFreesASiblingInTheDoomedTreeIsSafe) {
    SceneObject* root = Make("Root");
    SceneObject* first = Make("First", root);
    SceneObject* second = Make("Second", root);
    Make("Grandchild", second)->AddComponent<Probe>("G", &journal);
    auto* p = first->AddComponent<Probe>("F", &journal);
    // Runs while the tree under Root is already being torn down, and removes a sibling that the
    // teardown had yet to reach.
    p->onDisable = [second](Probe&) { SceneObject::DestroyImmediate(second); };
    Tick();
    journal.Clear();
    // Under the address sanitizer a second look at the freed sibling fails here.
    SceneObject::DestroyImmediate(root);
    EXPECT_EQ(scene->Find("Root"), nullptr);
    // G's two calls are nested between F's, because the inner destroy completes inside
    // F.OnDisable. G appears once only: the outer teardown must not visit it again.
    EXPECT_EQ(journal.Joined(), "F.OnDisable G.OnDisable G.OnDestroy F.OnDestroy");
}

TEST_F(SceneObjectTest, DestroyWaitsForTheEndOfTheFrameAndDestroyImmediateDoesNot) {
    SceneObject* keeper = Make("Keeper");
    SceneObject* doomed = Make("Doomed");
    SceneObject* child = Make("Child", doomed);
    auto* driver = keeper->AddComponent<Probe>("K", &journal, true, true);
    doomed->AddComponent<Probe>("D", &journal, true, true);
    child->AddComponent<Probe>("C", &journal);
    Tick();
    journal.Clear();

    bool foundDuringFrame = false;
    // Destroying during Update only marks the object. It can still be found, and it still gets its
    // Update and LateUpdate in this frame.
    driver->onUpdate = [&](Probe&) {
        SceneObject::Destroy(doomed);
        SceneObject::Destroy(doomed);  // twice is once
        SceneObject::Destroy(child);   // goes with its parent
        foundDuringFrame = scene->Find("Doomed/Child") != nullptr;
    };
    driver->onLateUpdate = [&](Probe& p) {
        journal.Add(std::string("pending=") + (doomed->DestroyPending() ? "yes" : "no"));
        p.onUpdate = nullptr;
        p.onLateUpdate = nullptr;
    };
    Tick();
    EXPECT_TRUE(foundDuringFrame);
    EXPECT_EQ(scene->Find("Doomed"), nullptr);
    // In the teardown, OnDisable goes through the whole tree, parent first, before the first
    // OnDestroy. D and C appear once each despite the three Destroy calls.
    EXPECT_EQ(journal.Joined(),
              "K.Update D.Update K.LateUpdate pending=yes D.LateUpdate D.OnDisable C.OnDisable D.OnDestroy "
              "C.OnDestroy");

    // Outside a frame, and at once.
    SceneObject* now = Make("Now");
    now->AddComponent<Probe>("N", &journal);
    journal.Clear();
    SceneObject::DestroyImmediate(now);
    EXPECT_EQ(scene->Find("Now"), nullptr);
    EXPECT_EQ(journal.Joined(), "N.OnDisable N.OnDestroy");
    SceneObject* later = Make("Later");
    // No frame is running here, so there is no end of frame to wait for and the object is gone
    // when the call returns.
    SceneObject::Destroy(later);
    EXPECT_EQ(scene->Find("Later"), nullptr);
}

TEST_F(SceneObjectTest, ComponentQueriesFollowTheHierarchy) {
    SceneObject* top = Make("Top");
    SceneObject* mid = Make("Mid", top);
    SceneObject* leaf = Make("Leaf", mid);
    auto* topProbe = top->AddComponent<Probe>("T", nullptr);
    auto* leafProbe = leaf->AddComponent<Probe>("L", nullptr);
    auto* leafLink = leaf->AddComponent<Link>();

    EXPECT_EQ(leaf->GetComponent<Probe>(), leafProbe);
    EXPECT_EQ(leaf->GetComponent<Link>(), leafLink);
    EXPECT_EQ(mid->GetComponent<Probe>(), nullptr);
    // Queries look at the object itself first and then go down or up, so Mid finds the leaf's
    // probe below and the top's probe above, while Leaf finds its own.
    EXPECT_EQ(mid->GetComponentInChildren<Probe>(), leafProbe);
    EXPECT_EQ(mid->GetComponentInParent<Probe>(), topProbe);
    EXPECT_EQ(leaf->GetComponentInParent<Probe>(), leafProbe);
    std::vector<Probe*> all;
    top->GetComponentsInChildren(all);
    EXPECT_EQ(all, (std::vector<Probe*>{topProbe, leafProbe}));

    // Switching off the middle hides the leaf below it from the child queries, unless the caller
    // passes true to include inactive objects.
    mid->SetActive(false);
    EXPECT_EQ(top->GetComponentInChildren<Link>(), nullptr);
    EXPECT_EQ(top->GetComponentInChildren<Link>(true), leafLink);
    all.clear();
    top->GetComponentsInChildren(all);
    EXPECT_EQ(all, (std::vector<Probe*>{topProbe}));
    EXPECT_EQ(leafProbe->GetScene(), scene.get());
    EXPECT_EQ(&leafProbe->Rect(), &leaf->Rect());
}

TEST_F(SceneObjectTest, AliveTokenDiesWithTheObject) {
    SceneObject* o = Make("O");
    // The token does not keep the object alive. Code that holds a raw pointer across frames can
    // ask it whether that pointer may still be used.
    auto token = o->AliveToken();
    EXPECT_FALSE(token.expired());
    SceneObject::DestroyImmediate(o);
    EXPECT_TRUE(token.expired());
}

TEST_F(SceneObjectTest, MovingAnObjectToAnotherSceneMovesItsLifecycle) {
    auto other = std::make_unique<engine::Scene>();
    SceneObject* mover = Make("Mover");
    mover->AddComponent<Probe>("M", &journal, true);
    Tick();
    EXPECT_EQ(scene->UpdaterCount(), 1u);

    mover->SetParent(&other->Root());
    EXPECT_EQ(mover->GetScene(), other.get());
    // The registration for updates moves inside SetParent, with no Tick in between. Otherwise the
    // old scene would go on updating an object it no longer holds.
    EXPECT_EQ(scene->UpdaterCount(), 0u);
    EXPECT_EQ(other->UpdaterCount(), 1u);
    journal.Clear();
    scene->Tick(1.0 / 60);
    EXPECT_EQ(journal.CountOf("M.Update"), 0u);
    other->Tick(1.0 / 60);
    EXPECT_EQ(journal.CountOf("M.Update"), 1u);
    // Takes the moved object with it, so mover dangles from here. The scene that remains must then
    // be the current one.
    other.reset();
    EXPECT_EQ(engine::Scene::Current(), scene.get());
}

}  // namespace
