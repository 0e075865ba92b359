#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Vec2.h"

namespace MultiLanguage {

// The screen sizes of one platform that the game's shots and checks are made at.
struct PlatformDimension {
    std::string PlatformName;
    std::vector<engine::Vec2> Dimensions;
};

// Reference data for screenshots and reviews: the screen sizes per platform and the
// language codes to show them in. No game logic reads it. Authored as the JSON resource
// "ScreenAndLanguages":
//
//   {"Dimensions": [{"PlatformName": "Android", "Dimensions": [[720, 1280], [1080, 2340]]}],
//    "Languages": ["en", "ru"]}
//
// Rows that do not parse are skipped with a log line.
class ScreenAndLanguages {
public:
    static constexpr const char* RESOURCE_PATH = "ScreenAndLanguages";

    // The asset, loaded once on first use; empty (and logged) when missing or unreadable.
    static const ScreenAndLanguages& Get();
    static ScreenAndLanguages Parse(std::string_view text, std::string_view source);

    const std::vector<PlatformDimension>& Dimensions() const { return _dimensions; }
    const std::vector<std::string>& Languages() const { return _languages; }

private:
    static std::unique_ptr<ScreenAndLanguages>& Cached();

    std::vector<PlatformDimension> _dimensions;
    std::vector<std::string> _languages;
};

}  // namespace MultiLanguage
