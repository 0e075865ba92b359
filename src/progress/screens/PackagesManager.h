#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace UITemplate {

// The packages screen: each time it opens, one card per package of
// GamePresets::Instance->Difficulties, in order, made from `_packagePrefab` (which
// carries a PackageController) under `_packages` and named "Package1", "Package2", ...;
// each time it closes, the cards are destroyed.
class PackagesManager : public engine::Cloneable<PackagesManager> {
public:
    std::shared_ptr<const engine::SceneObject> _packagePrefab;
    engine::Ref<engine::SceneObject> _packages;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace UITemplate
