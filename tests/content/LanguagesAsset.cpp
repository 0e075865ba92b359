/*
 * Turns the JSON language list into code and name pairs and collects what is wrong as messages.
 * Read loads the bytes and hands them to Parse. A file that cannot be opened, text that does not
 * parse or a missing array yields one problem and no languages, while a bad row costs only that
 * row.
 */
#include "content/LanguagesAsset.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace content {

namespace {

// A missing key and a value that is not a string both give "", which Parse reports as lacking.
std::string StringMember(const nlohmann::json& row, const char* key) {
    const auto it = row.find(key);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

LanguagesAsset LanguagesAsset::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LanguagesAsset asset;
        asset._problems.push_back("cannot read " + path.string());
        return asset;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

LanguagesAsset LanguagesAsset::Parse(std::string_view text) {
    LanguagesAsset asset;
    // The last argument turns parse exceptions off; bad input comes back as a discarded value
    // instead.
    const nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        asset._problems.push_back("does not parse");
        return asset;
    }
    const auto list = doc.is_object() ? doc.find("LanguageList") : doc.end();
    if (!doc.is_object() || list == doc.end() || !list->is_array()) {
        asset._problems.push_back("has no LanguageList array");
        return asset;
    }
    for (const nlohmann::json& row : *list) {
        Language language;
        if (row.is_object())
            language = {StringMember(row, "LanguageCode"), StringMember(row, "LanguageString")};
        if (language.code.empty() || language.name.empty()) {
            asset._problems.push_back("row " + row.dump() + " lacks a LanguageCode or a LanguageString");
            continue;
        }
        asset._languages.push_back(std::move(language));
    }
    return asset;
}

// If a code is listed twice, the first row wins.
std::string LanguagesAsset::NameOf(std::string_view code) const {
    for (const Language& language : _languages) {
        if (language.code == code) return language.name;
    }
    return {};
}

}  // namespace content
