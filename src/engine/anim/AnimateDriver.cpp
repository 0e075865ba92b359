#include "engine/anim/AnimateDriver.h"

#include <algorithm>
#include <string>

#include "engine/Contained.h"
#include "engine/SceneService.h"

namespace engine {

void AnimateDriver::Join(Component& owner, std::function<void()> step) {
    Scene* scene = owner.GetScene();
    if (!scene) return;
    if (AnimateDriver* d = SceneService<AnimateDriver>(*scene)) {
        Leave(owner);
        d->entries_.push_back(Entry{&owner, std::move(step)});
    }
}

void AnimateDriver::Leave(Component& owner) {
    Scene* scene = owner.GetScene();
    if (!scene) return;
    if (AnimateDriver* d = SceneService<AnimateDriver>(*scene, false))
        for (Entry& e : d->entries_)
            if (e.owner == &owner) e.owner = nullptr;
}

std::size_t AnimateDriver::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.owner != nullptr; }));
}

void AnimateDriver::OnEnable() {
    hook_ = GetScene()->AddHook(Scene::Phase::Animate, [this] { Run(); });
}

void AnimateDriver::OnDisable() {
    if (Scene* s = GetScene()) s->RemoveHook(hook_);
    hook_ = 0;
}

void AnimateDriver::Run() {
    // Entries added during the pass wait for the next frame; removed ones are skipped.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!entries_[i].owner) continue;
        auto step = entries_[i].step;  // the entry may be replaced while it runs
        // One failing animation must not stop the others. Its owner may be gone by now.
        RunContained(step, [&] {
            const Component* owner = entries_[i].owner;
            if (!owner) return std::string("an animation step");
            std::string label = "animation step of ";
            label += owner->TypeName();
            return label;
        });
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.owner; }),
                   entries_.end());
}

}  // namespace engine
