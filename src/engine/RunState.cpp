#include "engine/RunState.h"

#include <vector>

namespace engine {

namespace {

struct Store {
    std::size_t slotCount = 0;
    std::vector<void*> slots;  // by slot: the value of this run, or null
    int liveScenes = 0;
};

Store& TheStore() {
    static Store store;
    return store;
}

}  // namespace

std::size_t RunState::NewSlot() {
    return TheStore().slotCount++;
}

void*& RunState::Slot(std::size_t slot) {
    std::vector<void*>& slots = TheStore().slots;
    if (slot >= slots.size()) slots.resize(slot + 1, nullptr);
    return slots[slot];
}

RunState::HolderBase* RunState::Keep(std::unique_ptr<HolderBase> holder) {
    Held().push_back(std::move(holder));
    return Held().back().get();
}

void RunState::Reset() {
    auto& held = Held();
    // Clear the slots first: a destructor that reaches its own subsystem makes a fresh block.
    for (void*& slot : TheStore().slots) slot = nullptr;
    while (!held.empty()) {
        std::unique_ptr<HolderBase> last = std::move(held.back());
        held.pop_back();
        last.reset();
    }
}

void RunState::SceneCreated() {
    ++TheStore().liveScenes;
}

void RunState::SceneDestroyed() {
    if (--TheStore().liveScenes <= 0) {
        TheStore().liveScenes = 0;
        Reset();
    }
}

// In the order they were made, so Reset drops the newest first (a block made while
// another was being made may refer to it).
std::vector<std::unique_ptr<RunState::HolderBase>>& RunState::Held() {
    static std::vector<std::unique_ptr<HolderBase>> held;
    return held;
}

}  // namespace engine
