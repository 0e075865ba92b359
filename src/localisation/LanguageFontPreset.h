#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/Font.h"
#include "shared/CaseFormat.h"

namespace MultiLanguage {

// How a caption is set in one language: font, style, size, letter case and spacing.
struct LanguageFontPreset {
    // The font; absent draws in the engine's default font.
    std::shared_ptr<engine::Font> Font;
    // Which of the asset's fonts `Font` is ("Latin", "Korean", ...), for logs and tests.
    std::string FontName;
    engine::FontStyle FontStyle = engine::FontStyle::Normal;
    std::int32_t Size = 60;
    MultiLanguage::CaseFormat CaseFormat = MultiLanguage::CaseFormat::Normal;
    // Kept with the style; no text element applies it.
    float LetterSpacing = 0.0f;
    float LineSpacing = 1.0f;
};

}  // namespace MultiLanguage
