/*
 * Picks the language, loads its table of texts and tells listeners about it. A stored choice wins
 * over the system locale, which CodeForSystemLanguage maps to one of the game's codes. Both
 * SetCurrentLanguage and DetectLanguage set _currentLanguage first and then call LoadNewLanguage,
 * which reads it from there. The new table replaces Dictionary only once it has been read
 * completely, and OnLanguageChange is raised after that, so listeners can call GetTranslateString
 * straight away.
 */
#include "localisation/MultiLanguageManager.h"

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"

namespace MultiLanguage {
namespace {

// Changes ASCII letters only, which is enough for language, region and script codes and does not
// depend on the C locale.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The script part of a locale such as "zh_Hant_TW" or "zh-Hans": four letters after the
// language.
std::string ScriptOf(const std::string& locale) {
    // Encoding and modifier are cut off first: "zh_Hant_TW.UTF-8" becomes "zh_Hant_TW", whose
    // parts after the language are "Hant" and "TW". "Hant" has four characters and is returned;
    // "zh_TW" has no such part and gives "".
    const std::string base = locale.substr(0, locale.find_first_of(".@"));
    std::size_t start = base.find_first_of("_-");
    while (start != std::string::npos) {
        const std::size_t next = base.find_first_of("_-", start + 1);
        const std::string part =
            base.substr(start + 1, next == std::string::npos ? std::string::npos : next - start - 1);
        if (part.size() == 4) return part;
        start = next;
    }
    return {};
}

}  // namespace

void MultiLanguageManager::SetCurrentLanguage(const std::string& code) {
    // Choosing the current code again neither reloads the file nor raises OnLanguageChange.
    if (code == _currentLanguage) return;
    _currentLanguage = code;
    engine::Prefs::SetString(LANGUAGE_PREF_KEY, code);
    engine::Prefs::Save();
    LoadNewLanguage();
}

void MultiLanguageManager::DetectLanguage() {
    std::string code = engine::Prefs::GetString(LANGUAGE_PREF_KEY, "");
    if (code.empty()) code = SystemLanguageToCode();
    _currentLanguage = code;
    LoadNewLanguage();
}

void MultiLanguageManager::LoadNewLanguage() {
    std::optional<std::string> text;
    if (IsValidCode(_currentLanguage)) {
        text = engine::Resources::LoadText(std::string("Languages/") + _currentLanguage);
    } else {
        engine::Log::Info("Language code is not valid: \"" + _currentLanguage.substr(0, 40) + "\"");
    }
    if (!text) {
        if (_inFallback) {
            // Even the English file is missing: stop here rather than detect again.
            engine::Log::Info("Language not found");
            return;
        }
        // DetectLanguage prefers the stored choice, so "en" has to be stored before the call;
        // otherwise it would arrive at the same unusable code. With a stored "xx" that has no
        // file, the nested call reads "en" and loads Languages/en. _inFallback limits this to one
        // nested round.
        engine::Prefs::SetString(LANGUAGE_PREF_KEY, FALLBACK_LANGUAGE);
        _inFallback = true;
        DetectLanguage();
        _inFallback = false;
        return;
    }

    // Entries are gathered in a local table, so a file that fails halfway leaves the texts in
    // Dictionary as they were and raises no event.
    std::unordered_map<std::string, std::string> table;
    try {
        // An empty text counts like "null": a language without entries.
        const bool blank = text->find_first_not_of(" \t\r\n") == std::string::npos;
        const nlohmann::json root = blank ? nlohmann::json() : nlohmann::json::parse(*text);
        if (!root.is_null()) {
            if (!root.is_object())
                throw std::runtime_error("the language file of \"" + _currentLanguage +
                                         "\" is not a JSON object");
            for (const auto& [id, value] : root.items()) {
                if (!value.is_string())
                    throw std::runtime_error("the text of \"" + id + "\" in the language file of \"" +
                                             _currentLanguage + "\" is not a string");
                table.emplace(id, value.get<std::string>());
            }
        }
    } catch (const nlohmann::json::exception& e) {
        // The library's exceptions derive from std::exception and not from std::runtime_error, so
        // the errors thrown above need the second handler.
        engine::Log::Info(std::string("Language file \"") + _currentLanguage +
                          "\" does not parse: " + e.what());
        return;
    } catch (const std::runtime_error& e) {
        engine::Log::Info(std::string("Language file does not parse: ") + e.what());
        return;
    }
    if (table.empty()) {
        engine::Log::Info("Language not found");
        return;
    }
    // The table must be in place before the event, because listeners look up their texts while it
    // is being raised.
    Dictionary = std::move(table);
    OnLanguageChange.Raise();
}

bool MultiLanguageManager::GetTranslateString(const std::string& stringCode, std::string& translate) {
    // Clearing first means a miss also wipes what the caller's string held before.
    translate.clear();
    if (stringCode.empty()) return false;
    const auto it = Dictionary.find(stringCode);
    if (it == Dictionary.end()) return false;
    translate = it->second;
    return true;
}

std::string MultiLanguageManager::CodeForSystemLanguage(std::string_view language, std::string_view region,
                                                        std::string_view script) {
    const std::string lang = Lower(language);
    if (lang == "be" || lang == "ru" || lang == "uk") return "ru";
    if (lang == "zh") {
        const std::string s = Lower(script);
        const std::string r = Lower(region);
        // The script outranks the region: "zh" with "Hans" and region "HK" gives "zh-cn", while
        // "zh" with region "HK" and no script falls through to "zh-tw".
        if (s == "hans") return "zh-cn";
        if (s == "hant") return "zh-tw";
        if (r == "cn" || r == "sg") return "zh-cn";
        // Plain Chinese, and Taiwan, Hong Kong and Macau.
        return "zh-tw";
    }
    if (lang == "fr") return "fr";
    if (lang == "de") return "de";
    if (lang == "id" || lang == "in") return "id";  // "in" is the withdrawn code some systems still give
    if (lang == "ja") return "ja";
    if (lang == "ko") return "ko";
    if (lang == "pt") return "pt";
    if (lang == "es") return "es";
    if (lang == "vi") return "vi";
    // English has no branch of its own and ends here too.
    return FALLBACK_LANGUAGE;
}

std::string MultiLanguageManager::SystemLanguageToCode() {
    return CodeForSystemLanguage(engine::Application::SystemLanguageCode(),
                                 engine::Application::SystemRegionCode(),
                                 ScriptOf(engine::Application::SystemLocale()));
}

bool MultiLanguageManager::IsValidCode(std::string_view code) {
    if (code.empty() || code.size() > MAX_CODE_LENGTH) return false;
    for (char c : code) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!ok) return false;
    }
    return true;
}

// Listeners of OnLanguageChange and the stored choice are left alone.
void MultiLanguageManager::ResetForTests() {
    Dictionary.clear();
    _currentLanguage = FALLBACK_LANGUAGE;
    _inFallback = false;
}

void MultiLanguageManager::Awake() {
    DetectLanguage();
}

}  // namespace MultiLanguage
