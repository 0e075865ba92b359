#include "engine/ui/UiComponentKind.h"

#include <array>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/ui/CachedLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine {

const UiComponentKind& UiComponentKind::Of(const Component& component) {
    // Keyed by the type_info object's address: one per type in the program, and hashing
    // a pointer is cheap where hashing the type's name is not. A few direct slots in
    // front of the map answer the common types without a lookup.
    struct Slot {
        const std::type_info* type = nullptr;
        const UiComponentKind* kind = nullptr;
    };
    static std::array<Slot, 32> slots;
    static std::unordered_map<const std::type_info*, UiComponentKind> kinds;
    const std::type_info* type = &typeid(component);
    Slot& slot = slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) % slots.size()];
    if (slot.type == type) return *slot.kind;
    auto it = kinds.find(type);
    if (it == kinds.end()) it = kinds.emplace(type, Classify(component)).first;
    slot = {type, &it->second};  // map nodes stay put
    return it->second;
}

UiComponentKind UiComponentKind::Classify(const Component& component) {
    UiComponentKind k;
    k.graphic = dynamic_cast<const Graphic*>(&component) != nullptr;
    k.group = dynamic_cast<const CanvasGroup*>(&component) != nullptr;
    k.mask = dynamic_cast<const RectMask*>(&component) != nullptr;
    k.canvas = dynamic_cast<const Canvas*>(&component) != nullptr;
    k.layer = dynamic_cast<const CachedLayer*>(&component) != nullptr;
    return k;
}

Graphic* UiComponentKind::AsGraphic(Component* c) {
    return static_cast<Graphic*>(c);
}
CanvasGroup* UiComponentKind::AsGroup(Component* c) {
    return static_cast<CanvasGroup*>(c);
}
RectMask* UiComponentKind::AsMask(Component* c) {
    return static_cast<RectMask*>(c);
}
Canvas* UiComponentKind::AsCanvas(Component* c) {
    return static_cast<Canvas*>(c);
}
CachedLayer* UiComponentKind::AsLayer(Component* c) {
    return static_cast<CachedLayer*>(c);
}

}  // namespace engine
