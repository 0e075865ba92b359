#pragma once
#include <string>

#include "localisation/LanguageFontPreset.h"

namespace MultiLanguage {

// The style that replaces a preset's default for one language code ("ja", "vi", ...).
struct AlternativeLanguageFontPreset : LanguageFontPreset {
    std::string Language = "Russian";
};

}  // namespace MultiLanguage
