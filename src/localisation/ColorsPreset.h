#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "localisation/ColorPreset.h"

namespace MultiLanguage {

// The game's palette: colour name and shade -> colour, authored as the JSON resource
// "BrisvaneColorsPreset" (resources/Sprites/README.md):
//
//   {"_presets": [{"ColorStringName": "Red Normal", "ColorName": "Red", "ColorShade": "Normal",
//                  "ColorPattern": {"r": 0.9647, "g": 0.349, "b": 0.2157, "a": 1.0}}, ...]}
//
// Loaded on first use and kept for the run. Rows that do not read are skipped with a log
// line. A colour the palette lacks logs one line (once per colour) and comes out as
// MISSING_COLOR, transparent black, as the palette's lookup defines it (the log line says
// which colour is missing).
class ColorsPreset {
public:
    static constexpr const char* RESOURCE_PATH = "BrisvaneColorsPreset";
    static constexpr engine::Color MISSING_COLOR{0, 0, 0, 0};

    std::vector<ColorPreset> _presets;

    // The palette, loaded from "BrisvaneColorsPreset" the first time (empty, and logged,
    // when it is missing or unreadable).
    static const ColorsPreset& Instance();

    // The first entry of that name and shade; without one, the last entry of that name
    // whatever its shade; without any entry of the name, MISSING_COLOR.
    static engine::Color GetColorByNameShade(ColorName colorName, ColorShade colorShade);
    // The same by the names as written in the asset ("Yellow", "Normal"); an unknown name
    // or shade logs one line and gives MISSING_COLOR.
    static engine::Color GetColorByNameShade(std::string_view colorName, std::string_view colorShade);
    // The entry whose label is `label` ("Yellow Normal"); MISSING_COLOR when none is.
    static engine::Color GetColorByStringName(std::string_view label);

    // The lookups above over this palette, for palettes parsed in tests.
    engine::Color Find(ColorName colorName, ColorShade colorShade) const;
    engine::Color FindByStringName(std::string_view label) const;

    static std::optional<ColorName> ColorNameFromString(std::string_view name);
    static std::optional<ColorShade> ColorShadeFromString(std::string_view shade);
    static std::string ToString(ColorName name);
    static std::string ToString(ColorShade shade);

    // Parses asset text; `source` names it in log lines.
    static ColorsPreset Parse(std::string_view text, std::string_view source);
    // Forgets the loaded palette and the colours already reported. For tests.
    static void ResetForTests();

private:
    static std::unique_ptr<ColorsPreset> _colorsPreset;
};

}  // namespace MultiLanguage
