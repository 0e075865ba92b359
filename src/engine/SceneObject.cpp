/*
 * Keeps a tree of owned objects and turns changes in it into lifecycle calls on their components.
 * Create, Instantiate, SetParent and SetActive first change links or flags, then let Activate or
 * Deactivate call the callbacks the new state requires. Callbacks may free, move or switch
 * objects, so these walks use a snapshot of pointers paired with weak alive tokens, and test the
 * token before touching an object. Destroy hands objects to the scene's queue during a frame and
 * otherwise frees them at once.
 */
#include "engine/SceneObject.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

namespace engine {
namespace {
using Snapshot = std::vector<std::pair<SceneObject*, std::weak_ptr<void>>>;

// Asks each object for its token, so it must run while all the pointers are still valid, before
// the first callback.
Snapshot Snap(const std::vector<SceneObject*>& objects) {
    Snapshot s;
    s.reserve(objects.size());
    for (SceneObject* o : objects) s.emplace_back(o, o->AliveToken());
    return s;
}
}  // namespace

SceneObject::SceneObject(std::string name) : name_(std::move(name)), rect_(*this) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    if (!parent) {
        Log::Info("SceneObject::Create needs a parent: " + name);
        return nullptr;
    }
    auto obj = std::make_unique<SceneObject>(std::move(name));
    SceneObject* raw = obj.get();
    parent->Adopt(std::move(obj), -1);
    if (raw->scene_ && raw->ActiveInHierarchy()) raw->Activate();
    return raw;
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

// Compares liveness before and after the flag changes. Under an inactive parent both are false, so
// the flag is stored and no callback runs.
void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasLive = scene_ && ActiveInHierarchy();
    activeSelf_ = active;
    const bool nowLive = scene_ && ActiveInHierarchy();
    if (!wasLive && nowLive) Activate();
    if (wasLive && !nowLive) Deactivate();
}

void SceneObject::CollectSubtree(std::vector<SceneObject*>& out) {
    out.push_back(this);
    for (auto& c : children_) c->CollectSubtree(out);
}

void SceneObject::Activate() {
    // Only the objects that are now live, parents before children.
    std::vector<SceneObject*> live;
    // Children are pushed in reverse so that the first sibling is popped first: for A and B, B
    // goes on the stack, then A, and A is visited next. An inactive child cuts off its whole
    // subtree.
    std::vector<SceneObject*> stack{this};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        live.push_back(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            if ((*it)->activeSelf_) stack.push_back(it->get());
    }
    for (auto& [obj, token] : Snap(live)) {
        // A callback on an earlier object may have freed, moved or switched off this one. The
        // token is tested first because the other tests read the object.
        if (token.expired() || obj->destroying_ || !obj->scene_ || !obj->ActiveInHierarchy()) continue;
        // An index and a fresh size on each round let a callback add components, which may
        // reallocate the vector.
        for (std::size_t i = 0; i < obj->components_.size(); ++i) {
            Component* c = obj->components_[i].get();
            if (c->destroyed_) continue;
            if (!c->awoken_) c->CallAwake();
            // Awake may have freed the object, and c with it, so the token comes before any
            // further use of c.
            if (token.expired() || !obj->ActiveInHierarchy()) break;
            if (c->enabled_ && !c->live_) c->CallOnEnable();
            if (token.expired() || !obj->ActiveInHierarchy()) break;
        }
    }
}

void SceneObject::Deactivate(bool all) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(subtree);
    for (auto& [obj, token] : Snap(subtree)) {
        if (token.expired()) continue;
        for (std::size_t i = 0; i < obj->components_.size(); ++i) {
            Component* c = obj->components_[i].get();
            // Activity is read again for each component, since an earlier OnDisable may have
            // switched the object back on. With `all`, that no longer matters and every live
            // component is disabled.
            if (c->live_ && (all || !(obj->scene_ && obj->ActiveInHierarchy()))) c->CallOnDisable();
            if (token.expired()) break;
        }
    }
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = this;
    components_.push_back(std::move(c));
    if (!scene_ || destroying_ || !ActiveInHierarchy()) return;
    // Taken before CallAwake, because Awake may free this object; afterwards only the local token
    // can tell whether members may be read.
    auto token = AliveToken();
    raw->CallAwake();
    if (!token.expired() && raw->enabled_ && !raw->live_ && ActiveInHierarchy()) raw->CallOnEnable();
}

// Changes the scene pointer of the whole subtree without any callbacks; SetParent disables before
// this and activates after it.
void SceneObject::SetScene(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetScene(scene);
}

std::unique_ptr<SceneObject> SceneObject::Detach() {
    if (!parent_) return nullptr;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
    // Ownership moves out before the erase, which would otherwise free this object. The caller now
    // holds the subtree, and dropping the result frees it.
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

// Links only, with no lifecycle calls, so callers compare activity and activate themselves. With
// three children, index 1 inserts before the second, while -1 or 3 appends.
void SceneObject::Adopt(std::unique_ptr<SceneObject> child, int index) {
    SceneObject* raw = child.get();
    raw->parent_ = this;
    raw->SetScene(scene_);
    raw->rect_.MarkDirty();
    if (index < 0 || static_cast<std::size_t>(index) >= children_.size())
        children_.push_back(std::move(child));
    else
        children_.insert(children_.begin() + index, std::move(child));
}

void SceneObject::SetParent(SceneObject* parent, int index) {
    if (!parent && scene_) parent = &scene_->Root();
    if (!parent) {
        Log::Info("SetParent: not in a scene, so nowhere to move to the top level: " + name_);
        return;
    }
    // Staying under the same parent is only a reorder, so nothing is disabled or enabled.
    if (parent == parent_) {
        SetSiblingIndex(index);
        return;
    }
    // IsDescendantOf doesn't count the object itself, hence the separate test. Such a move would
    // cut the subtree off from the root and leave it owning itself.
    if (parent == this || parent->IsDescendantOf(this)) {
        Log::Info("SetParent would make a cycle: " + Path());
        return;
    }
    if (!parent_) {
        Log::Info("SetParent: a detached root is owned by its holder; use Instantiate: " + name_);
        return;
    }
    const bool wasLive = scene_ && ActiveInHierarchy();
    // Into another scene: leave this scene's update lists and routines first, then come
    // to life in the other one.
    const bool crossing = parent->scene_ != scene_;
    // Must come before Adopt, while scene_ still names the scene being left.
    if (crossing && wasLive) Deactivate(true);
    auto self = Detach();
    parent->Adopt(std::move(self), index);
    // scene_ is now the new parent's. Between two live scenes wasLive and nowLive are both true,
    // so `crossing` is what brings the components back to life; within one scene that case needs
    // no callbacks.
    const bool nowLive = scene_ && ActiveInHierarchy();
    if ((!wasLive || crossing) && nowLive) Activate();
    if (wasLive && !crossing && !nowLive) Deactivate();
}

void SceneObject::SetParentKeepingPosition(SceneObject* parent, int index) {
    // Read before the move, as the same anchored position would resolve differently under the new
    // parent.
    const Vec2 world = rect_.WorldPosition();
    SetParent(parent, index);
    rect_.SetWorldPosition(world);
}

void SceneObject::SendAnimationEvent(std::string_view function) {
    bool handled = false;
    // By index: an event may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // The call stands left of `||` so that later components still get the event after one has
        // handled it.
        if (c->IsActiveAndEnabled()) handled = c->OnAnimationEvent(function) || handled;
    }
    if (!handled)
        Log::Info("Animation event '" + std::string(function) + "' has no receiver on '" + name_ + "'");
}

int SceneObject::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return static_cast<int>(i);
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    const int from = SiblingIndex();
    const int last = static_cast<int>(s.size()) - 1;
    const int to = (index < 0 || index > last) ? last : index;
    if (from == to) return;
    // The target counts positions after the removal: moving A to 2 in A B C D leaves B C D, then
    // gives B C A D.
    auto self = std::move(s[static_cast<std::size_t>(from)]);
    s.erase(s.begin() + from);
    s.insert(s.begin() + to, std::move(self));
}

bool SceneObject::IsDescendantOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

// An empty path returns this object, and empty parts are skipped, so "A//B" equals "A/B". The
// first child of a matching name is taken without backtracking: if only a second A holds B, "A/B"
// finds nothing.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty() && cur) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const SceneObject* next = nullptr;
        for (const auto& c : cur->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        cur = next;
    }
    return const_cast<SceneObject*>(cur);
}

SceneObject* SceneObject::FindByName(std::string_view name, bool includeInactive) const {
    // Looks at own flags from the starting object down, so inactive ancestors above it don't hide
    // anything.
    if (!includeInactive && !activeSelf_) return nullptr;
    if (name_ == name) return const_cast<SceneObject*>(this);
    for (const auto& c : children_)
        if (SceneObject* f = c->FindByName(name, includeInactive)) return f;
    return nullptr;
}

std::string SceneObject::Path() const {
    std::vector<const SceneObject*> chain;
    // The topmost object is left out, so B under A under the root gives "A/B", a form the root's
    // Find accepts. A root alone returns its own name.
    for (const SceneObject* o = this; o && o->parent_; o = o->parent_) chain.push_back(o);
    if (chain.empty()) return name_;
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->name_;
    }
    return path;
}

// Links the copies directly instead of through Adopt and Attach, so they have no scene and nothing
// wakes. The map records source and copy for the later remapping.
std::unique_ptr<SceneObject> SceneObject::CopyTree(const SceneObject& src, CloneMap& map,
                                                   std::vector<Component*>& copies) {
    auto copy = std::make_unique<SceneObject>(src.name_);
    copy->activeSelf_ = src.activeSelf_;
    copy->rect_.CopyFrom(src.rect_);
    map.Add(&src, copy.get());
    for (const auto& c : src.components_) {
        std::unique_ptr<Component> cc = c->Clone();
        // A component whose Clone returns null is left out of both the copy and the map.
        if (!cc) continue;
        cc->object_ = copy.get();
        map.Add(c.get(), cc.get());
        copies.push_back(cc.get());
        copy->components_.push_back(std::move(cc));
    }
    for (const auto& ch : src.children_) {
        auto cc = CopyTree(*ch, map, copies);
        cc->parent_ = copy.get();
        copy->children_.push_back(std::move(cc));
    }
    return copy;
}

std::unique_ptr<SceneObject> SceneObject::CloneDetached(const SceneObject& source) {
    CloneMap map;
    std::vector<Component*> copies;
    RefBase::CloneScope refs;
    auto copy = CopyTree(source, map, copies);
    // Remapping waits until the map covers the whole tree, because a reference may point to
    // something copied later.
    refs.Remap(map);
    for (Component* c : copies) c->Remap(map);
    return copy;
}

SceneObject* SceneObject::Instantiate(const SceneObject& source, SceneObject* parent) {
    if (!parent) {
        Log::Info("Instantiate needs a parent: " + source.name_);
        return nullptr;
    }
    // The copy is complete before the parent changes, so `parent` may even be `source` or lie
    // inside it.
    auto copy = CloneDetached(source);
    SceneObject* raw = copy.get();
    parent->Adopt(std::move(copy), -1);
    if (raw->scene_ && raw->ActiveInHierarchy()) raw->Activate();
    return raw;
}

void SceneObject::Destroy(SceneObject* object) {
    // The pending flag keeps a repeated call from queueing the object twice.
    if (!object || object->destroyPending_) return;
    if (!object->scene_ || !object->scene_->InFrame()) {
        DestroyImmediate(object);
        return;
    }
    object->destroyPending_ = true;
    object->scene_->QueueDestroy(*object);
}

void SceneObject::DestroyImmediate(SceneObject* object) {
    if (!object) return;
    if (!object->parent_) {
        Log::Info("DestroyImmediate: a root is freed by its owner: " + object->name_);
        return;
    }
    std::vector<SceneObject*> all;
    object->CollectSubtree(all);
    // The whole subtree is marked before the first callback, so a callback can't wake or enable
    // anything in it.
    for (SceneObject* o : all) o->destroying_ = true;
    auto token = object->AliveToken();
    // One snapshot for both passes: an OnDisable may free objects of the subtree.
    const Snapshot snapshot = Snap(all);
    for (auto& [obj, t] : snapshot) {
        if (t.expired()) continue;
        for (std::size_t i = 0; i < obj->components_.size(); ++i)
            if (obj->components_[i]->live_) obj->components_[i]->CallOnDisable();
    }
    // Starts after the OnDisable pass is over, so no OnDestroy in this pass precedes another
    // component's OnDisable.
    for (auto& [obj, t] : snapshot) {
        if (t.expired()) continue;
        for (std::size_t i = 0; i < obj->components_.size(); ++i) {
            Component* c = obj->components_[i].get();
            if (c->destroyed_) continue;
            // Set before the callback, so a nested DestroyImmediate skips this component. One that
            // never woke gets no OnDestroy, but the scene is still told.
            c->destroyed_ = true;
            if (c->awoken_) c->CallOnDestroy();
            if (obj->scene_) obj->scene_->OnComponentDestroyed(*c);
        }
    }
    if (token.expired() || !object->parent_) return;  // an OnDestroy already freed it
    // Going out of scope frees the object with its children and components.
    auto owned = object->Detach();
}

}  // namespace engine
