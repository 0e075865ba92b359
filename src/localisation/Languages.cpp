/*
 * Reads the languages on offer from a JSON resource on first use and keeps them in a cache that
 * serves later calls of Get. Parse tests each row's code with MultiLanguageManager::IsValidCode
 * and, through Find, against the rows accepted so far, so the parsed list holds valid codes
 * without duplicates.
 */
#include "localisation/Languages.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/RunState.h"
#include "localisation/MultiLanguageManager.h"

namespace MultiLanguage {

std::unique_ptr<Languages>& Languages::Cached() {
    static engine::RunValue<std::unique_ptr<Languages>> cached;
    return cached;
}

const Languages& Languages::Get() {
    auto& cached = Cached();
    if (!cached) {
        // An empty list goes into the cache before loading, so a missing asset is logged once and
        // later calls get that empty list without trying again.
        cached = std::make_unique<Languages>();
        if (const auto text = engine::Resources::LoadText(RESOURCE_PATH))
            *cached = Parse(*text, RESOURCE_PATH);
        else
            engine::Log::Info(std::string("Languages asset not found: ") + RESOURCE_PATH);
    }
    return *cached;
}

Languages Languages::Parse(std::string_view text, std::string_view source) {
    Languages result;
    // With exceptions turned off, malformed text gives a discarded value that is neither array nor
    // object, so it ends in the log line below and an empty list.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    const nlohmann::json* rows = nullptr;
    if (root.is_array())
        rows = &root;
    else if (root.is_object() && root.contains("LanguageList") && root["LanguageList"].is_array())
        rows = &root["LanguageList"];
    if (!rows) {
        engine::Log::Info("Languages asset " + std::string(source) + " is not a list of languages");
        return result;
    }
    for (const auto& row : *rows) {
        Language language;
        if (row.is_object()) {
            if (auto it = row.find("LanguageCode"); it != row.end() && it->is_string())
                language.LanguageCode = it->get<std::string>();
            if (auto it = row.find("LanguageString"); it != row.end() && it->is_string())
                language.LanguageString = it->get<std::string>();
        }
        if (!MultiLanguageManager::IsValidCode(language.LanguageCode)) {
            engine::Log::Info("Languages asset " + std::string(source) +
                              ": skipped a row without a valid code");
            continue;
        }
        if (result.Find(language.LanguageCode)) {
            engine::Log::Info("Languages asset " + std::string(source) + ": skipped a second row for \"" +
                              language.LanguageCode + "\"");
            continue;
        }
        result.LanguageList.push_back(std::move(language));
    }
    return result;
}

// The pointer leads into LanguageList, so it holds only until that vector changes.
const Language* Languages::Find(std::string_view code) const {
    for (const Language& l : LanguageList)
        if (l.LanguageCode == code) return &l;
    return nullptr;
}

}  // namespace MultiLanguage
