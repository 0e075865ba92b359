#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "localisation/AlternativeLanguageFontPreset.h"
#include "localisation/LanguageFontPreset.h"

namespace MultiLanguage {

// One named text style ("Title", "Button", ...) with its per-language variants.
class FontStylePreset {
public:
    std::string FontStyleName;
    LanguageFontPreset Default;
    std::vector<AlternativeLanguageFontPreset> Alternatives;

    // The first alternative whose code equals `language` exactly, else the default.
    const LanguageFontPreset& StyleFor(std::string_view language) const;
};

}  // namespace MultiLanguage
