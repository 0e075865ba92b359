#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "progress/LevelGroup.h"

namespace UITemplate {

// The packages of the game, easiest first. The group at index i plays the level files of
// world i + 1, so the order is part of the content.
class GamePresets : public engine::Cloneable<GamePresets> {
public:
    static constexpr const char* RESOURCE_PATH = "GamePresets";

    static inline GamePresets* Instance = nullptr;
    std::vector<std::shared_ptr<LevelGroup>> Difficulties;

    // The groups named by the resource's "Difficulties" array of asset names
    // ({"Difficulties": ["BeginnerLevelGroup", ...]}). A group that cannot be loaded is
    // logged and ends the list there, so every later group keeps its world number.
    static std::vector<std::shared_ptr<LevelGroup>> LoadDifficulties(
        std::string_view resourcePath = RESOURCE_PATH);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace UITemplate
