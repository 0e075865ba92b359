#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace UITemplate {

// The leaderboard list: each time it opens, one button per package of
// GamePresets::Instance->Difficulties, in order, from `_leaderBoardsPrefab` (carrying a
// LeaderBoardButtonController) under `_parent`, named "LeaderBoardButton1" ...; each
// time it closes, those buttons are destroyed.
class LeaderBoardsManager : public engine::Cloneable<LeaderBoardsManager> {
public:
    std::shared_ptr<const engine::SceneObject> _leaderBoardsPrefab;
    engine::Ref<engine::SceneObject> _parent;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace UITemplate
