/*
 * Turns a JSON text into screen sizes per platform and a list of language codes, and keeps one
 * loaded result for shared use. Get fills the cached object on demand by handing the resource text
 * to Parse. Parse reports bad data through the log and its result, so a caller gets an object in
 * either case, possibly an empty one.
 */
#include "localisation/ScreenAndLanguages.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/RunState.h"
#include "localisation/MultiLanguageManager.h"

namespace MultiLanguage {

std::unique_ptr<ScreenAndLanguages>& ScreenAndLanguages::Cached() {
    static engine::RunValue<std::unique_ptr<ScreenAndLanguages>> cached;
    return cached;
}

// The empty object is stored before loading is tried, so after a missing or malformed asset the
// next call finds the pointer set and neither loads nor logs again.
const ScreenAndLanguages& ScreenAndLanguages::Get() {
    auto& cached = Cached();
    if (!cached) {
        cached = std::make_unique<ScreenAndLanguages>();
        if (const auto text = engine::Resources::LoadText(RESOURCE_PATH))
            *cached = Parse(*text, RESOURCE_PATH);
        else
            engine::Log::Info(std::string("ScreenAndLanguages asset not found: ") + RESOURCE_PATH);
    }
    return *cached;
}

namespace {

// `out` is written before the sign test, so it is meaningful only when this returns true: [720, 0]
// fills it and still returns false.
bool PositiveSize(const nlohmann::json& size, engine::Vec2& out) {
    if (!size.is_array() || size.size() != 2 || !size[0].is_number() || !size[1].is_number()) return false;
    out = {size[0].get<float>(), size[1].get<float>()};
    return out.x > 0 && out.y > 0;
}

}  // namespace

ScreenAndLanguages ScreenAndLanguages::Parse(std::string_view text, std::string_view source) {
    ScreenAndLanguages result;
    // The final `false` turns off exceptions. Malformed text then gives a discarded value, which
    // is not an object, so the check below handles syntax errors as well as a wrong root type.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object()) {
        engine::Log::Info("ScreenAndLanguages asset " + std::string(source) + " is not an object");
        return result;
    }
    const auto skipped = [&](const std::string& what) {
        engine::Log::Info("ScreenAndLanguages asset " + std::string(source) + ": skipped " + what);
    };
    if (auto it = root.find("Dimensions"); it != root.end() && it->is_array()) {
        for (const auto& row : *it) {
            PlatformDimension platform;
            // For a row that is not an object, `name` is only a filler; the next condition tests
            // the row's type first and never looks at it.
            const auto name = row.is_object() ? row.find("PlatformName") : row.end();
            if (!row.is_object() || name == row.end() || !name->is_string()) {
                skipped("a platform without a name");
                continue;
            }
            platform.PlatformName = name->get<std::string>();
            if (auto sizes = row.find("Dimensions"); sizes != row.end() && sizes->is_array()) {
                for (const auto& size : *sizes) {
                    engine::Vec2 v;
                    if (PositiveSize(size, v))
                        platform.Dimensions.push_back(v);
                    else
                        skipped("a size of " + platform.PlatformName + " that is not [width, height]");
                }
            }
            // A platform is kept even when its sizes are absent or were all skipped, so readers
            // can meet an empty `Dimensions`.
            result._dimensions.push_back(std::move(platform));
        }
    }
    if (auto it = root.find("Languages"); it != root.end() && it->is_array()) {
        for (const auto& code : *it) {
            if (code.is_string() && MultiLanguageManager::IsValidCode(code.get<std::string>()))
                result._languages.push_back(code.get<std::string>());
            else
                skipped("a language that is not a code");
        }
    }
    return result;
}

}  // namespace MultiLanguage
