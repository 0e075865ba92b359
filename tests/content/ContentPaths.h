/*
 * Gives the content checks the list of language codes and the paths of the files they read, all
 * derived from the one root that the BARS_RESOURCE_DIR macro supplies at compile time.
 */
#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace content {

// The languages the game ships; every one needs a file in resources/Languages.
inline constexpr std::array<std::string_view, 12> LANGUAGE_CODES = {"en", "ru", "zh-tw", "zh-cn", "fr", "de",
                                                                    "id", "ja", "ko",    "pt",    "es", "vi"};

inline std::filesystem::path ResourceDir() {
    return BARS_RESOURCE_DIR;
}
inline std::filesystem::path LanguageFilePath(std::string_view code) {
    return ResourceDir() / "Languages" / (std::string(code) + ".json");
}
inline std::filesystem::path LanguagesAssetPath() {
    return ResourceDir() / "Languages" / "Languages.json";
}
inline std::filesystem::path FontDir() {
    return ResourceDir() / "Fonts";
}
// The docs folder lies beside the resource folder: /repo/resources leads to
// /repo/docs/captions.md. The root must not end in a slash, or parent_path would only strip the
// slash.
inline std::filesystem::path CaptionListPath() {
    return ResourceDir().parent_path() / "docs" / "captions.md";
}

}  // namespace content
