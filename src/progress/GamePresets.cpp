/*
 * Reads the ordered list of level packages from a JSON resource and keeps the scene's presets
 * component reachable through Instance. A missing or malformed list yields an empty vector and a
 * log line, not an exception.
 */
#include "progress/GamePresets.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace UITemplate {

std::vector<std::shared_ptr<LevelGroup>> GamePresets::LoadDifficulties(std::string_view resourcePath) {
    std::vector<std::shared_ptr<LevelGroup>> groups;
    const std::string path(resourcePath);
    const auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Info("Game presets not found: " + path);
        return groups;
    }
    // With exceptions switched off, broken text parses to a discarded value, which the is_object()
    // test below turns away.
    const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (!root.is_object() || !root.contains("Difficulties") || !root["Difficulties"].is_array()) {
        engine::Log::Info("Game presets " + path + " hold no \"Difficulties\" list");
        return groups;
    }
    for (const auto& name : root["Difficulties"]) {
        // An entry that is not a string counts as a group that cannot be loaded and ends the list
        // too.
        std::shared_ptr<LevelGroup> group =
            name.is_string() ? LevelGroup::Load(name.get<std::string>()) : nullptr;
        if (!group) {
            engine::Log::Info("Game presets " + path + ": packages end before entry " +
                              std::to_string(groups.size()) + ", which cannot be loaded");
            break;
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

void GamePresets::Awake() {
    Instance = this;
}

void GamePresets::OnDestroy() {
    // Leaves Instance alone when another component has taken it over since.
    if (Instance == this) Instance = nullptr;
}

}  // namespace UITemplate
