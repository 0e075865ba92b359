/*
 * Looks a language up among a style's alternatives and returns a reference into the preset.
 */
#include "localisation/FontStylePreset.h"

namespace MultiLanguage {

const LanguageFontPreset& FontStylePreset::StyleFor(std::string_view language) const {
    for (const AlternativeLanguageFontPreset& a : Alternatives)
        if (a.Language == language) return a;
    return Default;
}

}  // namespace MultiLanguage
