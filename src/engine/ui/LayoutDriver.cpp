/*
 * Keeps a list of a scene's enabled layout controllers and runs their ApplyLayout from the top of
 * the hierarchy down. Enabling a controller lists it and disabling it blanks its entry. The Layout
 * phase hook and the static Run both end in RunAll, which repeats RunPass while layout was asked
 * for again in the meantime. Since the list can change during a pass, RunPass works on a sorted
 * snapshot and looks each controller up again before using it.
 */
#include "engine/ui/LayoutDriver.h"

#include <algorithm>
#include <string>

#include "engine/Contained.h"
#include "engine/Scene.h"
#include "engine/SceneService.h"
#include "engine/ui/LayoutController.h"

namespace engine {
namespace {
int Depth(const SceneObject& o) {
    int d = 0;
    for (const SceneObject* p = o.Parent(); p; p = p->Parent()) ++d;
    return d;
}
}  // namespace

void LayoutController::OnEnable() {
    LayoutDriver::Join(*this);
}

void LayoutController::OnDisable() {
    LayoutDriver::Leave(*this);
}

void LayoutDriver::Join(LayoutController& c) {
    if (Scene* s = c.GetScene())
        if (LayoutDriver* d = SceneService<LayoutDriver>(*s)) {
            if (std::find(d->controllers_.begin(), d->controllers_.end(), &c) == d->controllers_.end())
                d->controllers_.push_back(&c);
        }
}

// The entry becomes null instead of being erased; the next RunPass sweeps nulls out before it
// reads any pointer.
void LayoutDriver::Leave(LayoutController& c) {
    if (Scene* s = c.GetScene())
        if (LayoutDriver* d = SceneService<LayoutDriver>(*s, false))
            std::replace(d->controllers_.begin(), d->controllers_.end(), &c,
                         static_cast<LayoutController*>(nullptr));
}

void LayoutDriver::Run(Scene& scene) {
    if (LayoutDriver* d = SceneService<LayoutDriver>(scene, false)) d->RunAll();
}

void LayoutDriver::OnEnable() {
    hook_ = GetScene()->AddHook(Scene::Phase::Layout, [this] { RunAll(); });
}

void LayoutDriver::OnDisable() {
    if (Scene* s = GetScene()) s->RemoveHook(hook_);
    hook_ = 0;
}

void LayoutDriver::RunAll() {
    if (running_) {
        again_ = true;
        return;
    }
    running_ = true;
    // A few passes at most: a layout that changes a text that asks for layout again
    // must not spin the frame forever.
    int passes = 0;
    // At most three passes: if each one sets again_, passes reaches 3 after the third and the loop
    // ends.
    do {
        again_ = false;
        RunPass();
    } while (again_ && ++passes < 3);
    running_ = false;
}

void LayoutDriver::RunPass() {
    controllers_.erase(std::remove(controllers_.begin(), controllers_.end(), nullptr), controllers_.end());
    struct Item {
        int depth, priority;
        LayoutController* c;
    };
    std::vector<Item> items;
    items.reserve(controllers_.size());
    for (LayoutController* c : controllers_) items.push_back({Depth(c->Object()), c->LayoutPriority(), c});
    // Stable, so controllers equal in depth and priority keep the order in which they joined.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.priority < b.priority;
    });
    for (const Item& it : items) {
        // A controller that left during this pass (its object destroyed) is skipped.
        if (std::find(controllers_.begin(), controllers_.end(), it.c) == controllers_.end()) continue;
        RunContained([&] { it.c->ApplyLayout(); },
                     [&] {
                         // ApplyLayout may have destroyed the controller, so its object's name is
                         // read only while it is still listed.
                         const bool present =
                             std::find(controllers_.begin(), controllers_.end(), it.c) != controllers_.end();
                         return present ? "layout of '" + it.c->Object().Name() + "'"
                                        : std::string("a layout");
                     });
    }
}

}  // namespace engine
