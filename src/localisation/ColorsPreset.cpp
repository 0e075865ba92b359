/*
 * Reads the palette from JSON and answers colour lookups by name and shade or by label. The static
 * getters search the palette held by Instance, which loads and parses the resource on the first
 * call and keeps the result, empty if loading failed. Misses end in Missing, which logs and
 * returns the fallback colour. Parse drops a bad row as a whole and keeps the others in file
 * order, which the lookups depend on.
 */
#include "localisation/ColorsPreset.h"

#include <array>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace MultiLanguage {
namespace {

// The position in the list is the enum value: strings turn into enums by index and back again, so
// the order has to follow ColorName, and SHADES below has to follow ColorShade. The sizes also
// bound the numbers Parse accepts.
constexpr std::array<const char*, 14> NAMES = {"Green", "Blue",   "Aquamarine", "Violet", "Pink",
                                               "Red",   "Orange", "Yellow",     "Brown",  "Gray",
                                               "Lime",  "Sand",   "Ocean",      "Purple"};
constexpr std::array<const char*, 3> SHADES = {"Light", "Normal", "Dark"};

// Colours already reported missing, so a screen that asks every frame logs once.
std::set<std::string>& Reported() {
    static std::set<std::string> reported;
    return reported;
}

// Built by appending: GCC 12 warns falsely about "\"" + std::string(...).
std::string Quoted(std::string_view a, std::string_view b = {}) {
    std::string s = "\"";
    s += a;
    if (!b.empty()) {
        s += ' ';
        s += b;
    }
    s += '"';
    return s;
}

// The text is the key, so a colour missed by enums (Red Dark) and by label ("Red Dark", with the
// quotes) is logged once for each.
engine::Color Missing(const std::string& what) {
    if (Reported().insert(what).second)
        engine::Log::Info("Colour not in the palette: " + what + "; drawn transparent");
    return ColorsPreset::MISSING_COLOR;
}

}  // namespace

std::unique_ptr<ColorsPreset> ColorsPreset::_colorsPreset;

const ColorsPreset& ColorsPreset::Instance() {
    if (!_colorsPreset) {
        // Stored before loading, so a failed load leaves an empty palette in place and is neither
        // retried nor logged again until ResetForTests.
        _colorsPreset = std::make_unique<ColorsPreset>();
        if (const auto text = engine::Resources::LoadText(RESOURCE_PATH))
            *_colorsPreset = Parse(*text, RESOURCE_PATH);
        else
            engine::Log::Info(std::string("Palette not found: ") + RESOURCE_PATH);
    }
    return *_colorsPreset;
}

void ColorsPreset::ResetForTests() {
    _colorsPreset.reset();
    Reported().clear();
}

engine::Color ColorsPreset::GetColorByNameShade(ColorName colorName, ColorShade colorShade) {
    return Instance().Find(colorName, colorShade);
}

engine::Color ColorsPreset::GetColorByNameShade(std::string_view colorName, std::string_view colorShade) {
    const auto name = ColorNameFromString(colorName);
    const auto shade = ColorShadeFromString(colorShade);
    // An unknown shade ends here even when the name is known, without the fallback to another
    // shade that Find gives.
    if (!name || !shade) return Missing(Quoted(colorName, colorShade));
    return GetColorByNameShade(*name, *shade);
}

engine::Color ColorsPreset::GetColorByStringName(std::string_view label) {
    return Instance().FindByStringName(label);
}

engine::Color ColorsPreset::Find(ColorName colorName, ColorShade colorShade) const {
    const ColorPreset* found = nullptr;
    for (const ColorPreset& p : _presets) {
        if (p.ColorName != colorName) continue;
        // Remembered before the shade is compared, so it ends up as the last entry of the name if
        // no shade breaks the loop. With Red Light and then Red Dark listed, Red Normal yields Red
        // Dark.
        found = &p;
        if (p.ColorShade == colorShade) break;
    }
    if (!found) return Missing(ToString(colorName) + " " + ToString(colorShade));
    return found->ColorPattern;
}

engine::Color ColorsPreset::FindByStringName(std::string_view label) const {
    for (const ColorPreset& p : _presets)
        if (p.ColorStringName == label) return p.ColorPattern;
    return Missing(Quoted(label));
}

std::optional<ColorName> ColorsPreset::ColorNameFromString(std::string_view name) {
    for (std::size_t i = 0; i < NAMES.size(); ++i)
        if (name == NAMES[i]) return static_cast<ColorName>(i);
    return std::nullopt;
}

std::optional<ColorShade> ColorsPreset::ColorShadeFromString(std::string_view shade) {
    for (std::size_t i = 0; i < SHADES.size(); ++i)
        if (shade == SHADES[i]) return static_cast<ColorShade>(i);
    return std::nullopt;
}

std::string ColorsPreset::ToString(ColorName name) {
    const auto i = static_cast<std::size_t>(name);
    // A value beyond the list still gets readable text: 14 becomes "ColorName 14".
    return i < NAMES.size() ? NAMES[i] : "ColorName " + std::to_string(static_cast<int>(name));
}

std::string ColorsPreset::ToString(ColorShade shade) {
    const auto i = static_cast<std::size_t>(shade);
    return i < SHADES.size() ? SHADES[i] : "ColorShade " + std::to_string(static_cast<int>(shade));
}

ColorsPreset ColorsPreset::Parse(std::string_view text, std::string_view source) {
    using nlohmann::json;
    ColorsPreset result;
    // With exceptions off, broken JSON gives a discarded value that is not an object, so it ends
    // in the same log line as a file without the list.
    const json root = json::parse(text, nullptr, false);
    const json* rows = nullptr;
    if (root.is_object() && root.contains("_presets") && root["_presets"].is_array())
        rows = &root["_presets"];
    if (!rows) {
        engine::Log::Info("Palette " + std::string(source) + " has no \"_presets\" list");
        return result;
    }
    std::size_t index = 0;
    for (const json& row : *rows) {
        // Counted before any check, so log lines number the rows from 1 and skipped rows use up
        // their number.
        ++index;
        auto skip = [&](const std::string& why) {
            engine::Log::Info("Palette " + std::string(source) + ": skipped entry " + std::to_string(index) +
                              ", " + why);
        };
        if (!row.is_object()) {
            skip("not an object");
            continue;
        }
        // Starts from the defaults, so an empty row {} is accepted as Gray, Normal, white.
        ColorPreset p;
        // Names and shades are written as text; numbers (the enum values) are read too.
        auto readEnum = [&](const char* key, auto parse, std::size_t count, auto& out) {
            const auto it = row.find(key);
            if (it == row.end()) return true;  // the field's default
            if (it->is_string()) {
                const auto v = parse(it->template get<std::string>());
                if (v) out = *v;
                return v.has_value();
            }
            // The range is checked on the wide type before narrowing to int. With 14 names, 0 to
            // 13 pass; 14, -1 and 3.0 do not.
            if (it->is_number_integer() && it->template get<long long>() >= 0 &&
                it->template get<long long>() < static_cast<long long>(count)) {
                out = static_cast<std::remove_reference_t<decltype(out)>>(it->template get<int>());
                return true;
            }
            return false;
        };
        if (!readEnum("ColorName", &ColorNameFromString, NAMES.size(), p.ColorName)) {
            // Indexing a const json needs the key to exist. It does here, as readEnum returns true
            // when the key is absent.
            skip("unknown ColorName " + row["ColorName"].dump());
            continue;
        }
        if (!readEnum("ColorShade", &ColorShadeFromString, SHADES.size(), p.ColorShade)) {
            skip("unknown ColorShade " + row["ColorShade"].dump());
            continue;
        }
        if (const auto it = row.find("ColorStringName"); it != row.end()) {
            if (!it->is_string()) {
                skip("ColorStringName is not text");
                continue;
            }
            p.ColorStringName = it->get<std::string>();
        }
        if (const auto it = row.find("ColorPattern"); it != row.end()) {
            bool ok = it->is_object();
            // Channels left out stay 1: {"r": 0.5} gives (0.5, 1, 1, 1). The first bad channel
            // stops the loop and drops the row.
            float c[4] = {1, 1, 1, 1};
            const char* keys[4] = {"r", "g", "b", "a"};
            for (int k = 0; ok && k < 4; ++k) {
                const auto v = it->find(keys[k]);
                if (v == it->end()) continue;
                ok = v->is_number() && v->get<double>() >= 0 && v->get<double>() <= 1;
                if (ok) c[k] = v->get<float>();
            }
            if (!ok) {
                skip("ColorPattern is not r, g, b, a from 0 to 1");
                continue;
            }
            p.ColorPattern = engine::Color(c[0], c[1], c[2], c[3]);
        }
        // Duplicates are kept; their order decides which one a lookup returns.
        result._presets.push_back(std::move(p));
    }
    return result;
}

}  // namespace MultiLanguage
