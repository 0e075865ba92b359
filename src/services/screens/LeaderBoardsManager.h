#pragma once
#include <memory>

#include "engine/Component.h"

namespace UITemplate {

// The leaderboard list: each time it opens, one button per package of
// GamePresets::Instance->Difficulties, in order, from `_leaderBoardsPrefab` (carrying a
// LeaderBoardButtonController) under `_parent`, named "LeaderBoardButton1" ...; each
// time it closes, those buttons are destroyed.
class LeaderBoardsManager : public engine::Cloneable<LeaderBoardsManager> {
public:
    std::shared_ptr<const engine::SceneObject> _leaderBoardsPrefab;
    engine::SceneObject* _parent = nullptr;

    void Remap(const engine::CloneMap& map) override { _parent = map.Map(_parent); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace UITemplate
