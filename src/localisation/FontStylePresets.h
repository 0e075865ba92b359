#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Font.h"
#include "localisation/FontStylePreset.h"

namespace MultiLanguage {

// The game's text styles, authored as the JSON resource "FontStylePresets":
//
//   {"Fonts": {"Korean": {"File": "Fonts/DejaVuSans",
//                         "Fallbacks": [{"File": "Fonts/NotoSansCJK-Regular.ttc", "Face": 1}]}},
//    "Presets": [{"FontStyleName": "Button",
//                 "Default": {"Font": "Latin", "FontStyle": "Bold", "Size": 40, "CaseFormat": "Normal",
//                             "LetterSpacing": 0, "LineSpacing": 1},
//                 "Alternatives": [{"Language": "ko", "Font": "Korean"}]}]}
//
// A style's fields default to Size 60, Normal, Normal case, spacing 0 and 1; an
// alternative's missing fields are those of its preset's default. "FontStyle" is Normal,
// Bold, Italic or BoldAndItalic; "CaseFormat" Normal, UpperCase or LowerCare (or 0..2).
// Bad rows are skipped and bad values replaced by their defaults, each with a log line.
class FontStylePresets {
public:
    static constexpr const char* RESOURCE_PATH = "FontStylePresets";

    // One face of a font file: `File` a resource path (".ttf", ".otf" or ".ttc" may be
    // left out), `Face` its index in a collection.
    struct FontFace {
        std::string File;
        int Face = 0;
    };
    // A named font: a main face, and the faces that draw the characters it lacks.
    struct FontDefinition {
        std::string Name;
        FontFace Main;
        std::vector<FontFace> Fallbacks;
    };

    // The asset, loaded once on first use; empty (and logged) when missing or unreadable.
    static const FontStylePresets& Get();
    // The preset of that name in the asset; nullptr, after one log line per name, when
    // there is none.
    static std::shared_ptr<const FontStylePreset> Find(std::string_view name);
    // Parses asset text; `source` names it in log lines.
    static FontStylePresets Parse(std::string_view text, std::string_view source);
    // Reloads on the next Get. For tests.
    static void ResetForTests();

    std::shared_ptr<const FontStylePreset> Preset(std::string_view name) const;
    const std::vector<std::shared_ptr<const FontStylePreset>>& Presets() const { return _presets; }
    const FontDefinition* Definition(std::string_view fontName) const;
    std::shared_ptr<engine::Font> FontNamed(std::string_view fontName) const;

private:
    std::shared_ptr<engine::Font> OpenFace(const FontFace& face, std::string_view source);

    std::vector<std::shared_ptr<const FontStylePreset>> _presets;
    std::map<std::string, FontDefinition, std::less<>> _definitions;
    std::map<std::string, std::shared_ptr<engine::Font>, std::less<>> _fonts;
    // Faces by "file#face", so fonts that fall back to the same face share it.
    std::map<std::string, std::shared_ptr<engine::Font>, std::less<>> _faces;
};

}  // namespace MultiLanguage
