#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace UITemplate {

// The statistics screen: each time it opens, one card per package of
// GamePresets::Instance->Difficulties, in order, made from `_statisticPrefab` (which
// carries a StatisticController) under `_statistics`; each time it closes, the cards go.
// Scripts find card n as "StatisticsCard<n>" with its "LevelsText<n>" and "TimeText<n>".
class StatisticManager : public engine::Cloneable<StatisticManager> {
public:
    std::shared_ptr<const engine::SceneObject> _statisticPrefab;
    engine::Ref<engine::SceneObject> _statistics;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace UITemplate
