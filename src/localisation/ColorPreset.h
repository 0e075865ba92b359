#pragma once
#include <string>

#include "engine/Color.h"
#include "shared/ColorName.h"
#include "shared/ColorShade.h"

namespace MultiLanguage {

// One colour of the palette: its label, name, shade and value.
struct ColorPreset {
    std::string ColorStringName = "Gray Normal";
    MultiLanguage::ColorName ColorName = MultiLanguage::ColorName::Gray;
    MultiLanguage::ColorShade ColorShade = MultiLanguage::ColorShade::Normal;
    engine::Color ColorPattern = engine::Color::White();
};

}  // namespace MultiLanguage
