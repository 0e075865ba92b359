/*
 * Supplies the script runner with callbacks for reading state names and node text, hit-testing a
 * point and capturing the screen, and forwards the gallery build.
 */
#include "app/GameHooks.h"

#include "app/Gallery.h"
#include "engine/Backend.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycaster.h"
#include "flow/GameManager.h"
#include "shared/GameState.h"

namespace GameHooks {

engine::ScriptRunner::Hooks Make(engine::Backend& backend) {
    engine::ScriptRunner::Hooks h;
    h.stateName = [] { return UITemplate::GameStateName(UITemplate::GameManager::GetGameState()); };
    h.isState = [](const std::string& name) { return UITemplate::ParseGameState(name).has_value(); };
    h.textOf = [](engine::SceneObject& node) -> std::optional<std::string> {
        // The node's own text, else the first text below it (a button's caption).
        if (auto* t = node.GetComponent<engine::Text>()) return t->text();
        if (auto* t = node.GetComponentInChildren<engine::Text>()) return t->text();
        return std::nullopt;
    };
    // With no current scene the answer is null.
    h.hitTest = [](engine::Vec2 p) -> engine::SceneObject* {
        engine::Scene* scene = engine::Scene::Current();
        return scene ? engine::UiRaycaster::Raycast(*scene, p) : nullptr;
    };
    // The backend is captured by reference, so it must outlive every copy of these hooks.
    h.capture = [&backend](const std::filesystem::path& file) { return backend.Capture(file); };
    return h;
}

// The leading :: picks the global builder; without it this function would call itself without end.
void BuildGallery(engine::Scene& scene) {
    ::BuildGallery(scene);
}

}  // namespace GameHooks
