#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace content {

// The language list asset: { "LanguageList": [ { "LanguageCode", "LanguageString" }, ... ] }.
class LanguagesAsset {
public:
    struct Language {
        std::string code;
        std::string name;
    };

    static LanguagesAsset Read(const std::filesystem::path& path);
    static LanguagesAsset Parse(std::string_view text);

    const std::vector<Language>& Languages() const { return _languages; }
    const std::vector<std::string>& Problems() const { return _problems; }
    // The name listed for a code, or "" when the code is not listed.
    std::string NameOf(std::string_view code) const;

private:
    std::vector<Language> _languages;
    std::vector<std::string> _problems;
};

}  // namespace content
