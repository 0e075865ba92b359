/*
 * Builds the game's text styles from a JSON resource and keeps them for the run. Parse works in
 * steps that depend on each other: it reads the font definitions, opens their files and links the
 * fallbacks, then reads the presets, which refer to fonts by name. Get loads into a cache on first
 * use, and Find looks a preset up there, logging a missing name once. Bad rows are logged and
 * skipped while the rest is still read.
 */
#include "localisation/FontStylePresets.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace MultiLanguage {
namespace {

using nlohmann::json;

struct Cache {
    std::unique_ptr<FontStylePresets> presets;
    std::set<std::string, std::less<>> reportedMissing;
};
Cache& TheCache() {
    static Cache c;
    return c;
}

void Warn(std::string_view source, const std::string& what) {
    engine::Log::Info("Font style presets " + std::string(source) + ": " + what);
}

// Leaves `out` alone on failure, so a style keeps the value it had. Names must match exactly, and
// numbers are refused, unlike in ReadCaseFormat.
bool ReadFontStyle(const json& v, engine::FontStyle& out) {
    if (!v.is_string()) return false;
    const std::string s = v.get<std::string>();
    if (s == "Normal")
        out = engine::FontStyle::Normal;
    else if (s == "Bold")
        out = engine::FontStyle::Bold;
    else if (s == "Italic")
        out = engine::FontStyle::Italic;
    else if (s == "BoldAndItalic")
        out = engine::FontStyle::BoldAndItalic;
    else
        return false;
    return true;
}

bool ReadCaseFormat(const json& v, CaseFormat& out) {
    if (v.is_number_integer()) {
        const auto n = v.get<long long>();
        // Checked before the cast, so only 0, 1 and 2 become a CaseFormat.
        if (n < 0 || n > 2) return false;
        out = static_cast<CaseFormat>(n);
        return true;
    }
    if (!v.is_string()) return false;
    const std::string s = v.get<std::string>();
    if (s == "Normal")
        out = CaseFormat::Normal;
    else if (s == "UpperCase")
        out = CaseFormat::UpperCase;
    else if (s == "LowerCare")
        out = CaseFormat::LowerCare;
    else
        return false;
    return true;
}

// Takes either a plain file name or an object such as {"File": "Body.ttc", "Face": 2}; without
// "Face" the index that `out` came with stays. `out` may be half filled when this returns false,
// so callers have to discard it, as both do.
bool ReadFace(const json& v, FontStylePresets::FontFace& out) {
    if (v.is_string()) {
        out.File = v.get<std::string>();
        return !out.File.empty();
    }
    if (!v.is_object()) return false;
    const auto file = v.find("File");
    if (file == v.end() || !file->is_string() || file->get<std::string>().empty()) return false;
    out.File = file->get<std::string>();
    if (const auto face = v.find("Face"); face != v.end()) {
        if (!face->is_number_integer() || face->get<long long>() < 0 || face->get<long long>() > 255)
            return false;
        out.Face = face->get<int>();
    }
    return true;
}

}  // namespace

const FontStylePresets& FontStylePresets::Get() {
    auto& cache = TheCache();
    if (!cache.presets) {
        // Stored before loading: if the resource is absent, the empty set stays and later calls
        // neither retry nor log again.
        cache.presets = std::make_unique<FontStylePresets>();
        if (const auto text = engine::Resources::LoadText(RESOURCE_PATH))
            *cache.presets = Parse(*text, RESOURCE_PATH);
        else
            engine::Log::Info(std::string("Font style presets not found: ") + RESOURCE_PATH);
    }
    return *cache.presets;
}

std::shared_ptr<const FontStylePreset> FontStylePresets::Find(std::string_view name) {
    auto preset = Get().Preset(name);
    // emplace reports true only for a name not yet in the set, which keeps a repeated request from
    // flooding the log. The caller gets null each time.
    if (!preset && TheCache().reportedMissing.emplace(name).second)
        engine::Log::Info("Font style preset not found: \"" + std::string(name) + "\"");
    return preset;
}

void FontStylePresets::ResetForTests() {
    TheCache().presets.reset();
    TheCache().reportedMissing.clear();
}

std::shared_ptr<const FontStylePreset> FontStylePresets::Preset(std::string_view name) const {
    for (const auto& p : _presets)
        if (p->FontStyleName == name) return p;
    return nullptr;
}

const FontStylePresets::FontDefinition* FontStylePresets::Definition(std::string_view fontName) const {
    const auto it = _definitions.find(fontName);
    return it == _definitions.end() ? nullptr : &it->second;
}

// Null has two causes: the name is not defined, or it is defined but its main file did not open.
// Definition tells them apart.
std::shared_ptr<engine::Font> FontStylePresets::FontNamed(std::string_view fontName) const {
    const auto it = _fonts.find(fontName);
    return it == _fonts.end() ? nullptr : it->second;
}

std::shared_ptr<engine::Font> FontStylePresets::OpenFace(const FontFace& face, std::string_view source) {
    const auto file = engine::Resources::Find(face.File, {".ttf", ".otf", ".ttc"});
    if (!file) {
        Warn(source, "font file not found: " + face.File);
        return nullptr;
    }
    return engine::Font::FromFile(*file, file->stem().string() + "#" + std::to_string(face.Face), face.Face);
}

FontStylePresets FontStylePresets::Parse(std::string_view text, std::string_view source) {
    FontStylePresets result;
    // Broken JSON does not throw here; it gives a discarded value, which fails the object test
    // below.
    const json root = json::parse(text, nullptr, false);
    if (!root.is_object()) {
        Warn(source, "not a JSON object");
        return result;
    }

    if (const auto fonts = root.find("Fonts"); fonts != root.end() && fonts->is_object()) {
        for (const auto& [name, row] : fonts->items()) {
            FontDefinition def;
            def.Name = name;
            bool ok = row.is_object() && ReadFace(row, def.Main);
            if (ok) {
                if (const auto fb = row.find("Fallbacks"); fb != row.end()) {
                    if (!fb->is_array()) ok = false;
                    // A fallback that cannot be read is dropped alone, while a "Fallbacks" that is
                    // not a list fails the whole font. The empty array just gives the loop nothing
                    // to do in that case.
                    for (const auto& f : fb->is_array() ? *fb : json::array()) {
                        FontFace face;
                        if (ReadFace(f, face))
                            def.Fallbacks.push_back(face);
                        else
                            Warn(source, "font \"" + name + "\": skipped a fallback without a file");
                    }
                }
            }
            if (!ok) {
                Warn(source, "skipped font \"" + name + "\" without a file");
                continue;
            }
            result._definitions.emplace(name, def);
        }
    } else {
        Warn(source, "no \"Fonts\" object");
    }

    // Each named font is its own object (its fallbacks are its own); shared faces are
    // opened once.
    for (const auto& [name, def] : result._definitions) {
        // Opened anew even if another font has the same file, because SetFallbacks changes the
        // object: a shared one would end up with the list of whichever font came last. If opening
        // fails, the name stays in _definitions but gets no entry in _fonts.
        auto main = result.OpenFace(def.Main, source);
        if (!main) continue;
        std::vector<std::shared_ptr<engine::Font>> fallbacks;
        for (const FontFace& f : def.Fallbacks) {
            const std::string key = f.File + "#" + std::to_string(f.Face);
            auto it = result._faces.find(key);
            // A failed open is stored too, as null, so a missing fallback file named by several
            // fonts is searched for and logged once.
            if (it == result._faces.end()) it = result._faces.emplace(key, result.OpenFace(f, source)).first;
            if (it->second) fallbacks.push_back(it->second);
        }
        main->SetFallbacks(std::move(fallbacks));
        result._fonts.emplace(name, std::move(main));
    }

    const auto presets = root.find("Presets");
    if (presets == root.end() || !presets->is_array()) {
        Warn(source, "no \"Presets\" list");
        return result;
    }
    for (const auto& row : *presets) {
        // find is called only on objects, and the tests after it run left to right, so nameIt is
        // not dereferenced unless it points at a value.
        const auto nameIt = row.is_object() ? row.find("FontStyleName") : row.end();
        if (!row.is_object() || nameIt == row.end() || !nameIt->is_string() ||
            nameIt->get<std::string>().empty()) {
            Warn(source, "skipped a preset without a name");
            continue;
        }
        const std::string name = nameIt->get<std::string>();
        // The first preset of a name wins, which keeps names unique for Preset.
        if (result.Preset(name)) {
            Warn(source, "skipped a second preset \"" + name + "\"");
            continue;
        }
        auto preset = std::make_shared<FontStylePreset>();
        preset->FontStyleName = name;

        // Fills `style` from `v`, keeping what `v` leaves out.
        auto readStyle = [&](const json& v, LanguageFontPreset& style, const std::string& where) {
            if (!v.is_object()) {
                Warn(source, where + " is not an object");
                return;
            }
            if (const auto f = v.find("Font"); f != v.end()) {
                const std::string fontName = f->is_string() ? f->get<std::string>() : "";
                // An unknown font clears what the style had, so an alternative does not keep its
                // default's font. The other fields keep their earlier value when the new one is
                // refused.
                if (!result.Definition(fontName)) {
                    Warn(source, where + ": unknown font \"" + fontName + "\"");
                    style.Font = nullptr;
                    style.FontName.clear();
                } else {
                    // May be null with FontName set: the font is defined but its file did not
                    // open.
                    style.Font = result.FontNamed(fontName);
                    style.FontName = fontName;
                }
            }
            if (const auto f = v.find("FontStyle"); f != v.end() && !ReadFontStyle(*f, style.FontStyle))
                Warn(source, where + ": unknown font style " + f->dump());
            if (const auto f = v.find("Size"); f != v.end()) {
                // Whole numbers only: 36 is taken, while 36.5, 0 and 1001 are logged and the size
                // stays as it was.
                if (f->is_number_integer() && f->get<long long>() > 0 && f->get<long long>() <= 1000)
                    style.Size = f->get<std::int32_t>();
                else
                    Warn(source, where + ": size " + f->dump() + " is not a whole number from 1 to 1000");
            }
            if (const auto f = v.find("CaseFormat"); f != v.end() && !ReadCaseFormat(*f, style.CaseFormat))
                Warn(source, where + ": unknown case format " + f->dump());
            if (const auto f = v.find("LetterSpacing"); f != v.end()) {
                if (f->is_number())
                    style.LetterSpacing = f->get<float>();
                else
                    Warn(source, where + ": letter spacing is not a number");
            }
            if (const auto f = v.find("LineSpacing"); f != v.end()) {
                if (f->is_number() && f->get<double>() > 0 && f->get<double>() <= 10)
                    style.LineSpacing = f->get<float>();
                else
                    Warn(source, where + ": line spacing " + f->dump() + " is not a number from 0 to 10");
            }
        };

        // Has to come before the alternatives, which start as copies of it.
        if (const auto d = row.find("Default"); d != row.end())
            readStyle(*d, preset->Default, name + " default");
        if (const auto alts = row.find("Alternatives"); alts != row.end() && alts->is_array()) {
            for (const auto& a : *alts) {
                const auto lang = a.is_object() ? a.find("Language") : a.end();
                if (!a.is_object() || lang == a.end() || !lang->is_string() ||
                    lang->get<std::string>().empty()) {
                    Warn(source, name + ": skipped an alternative without a language");
                    continue;
                }
                AlternativeLanguageFontPreset alt;
                // Copies just the shared base part and must precede readStyle, which overwrites
                // only what the row names. With a default of size 40 in Bold, {"Language": "ja",
                // "Size": 36} becomes size 36 in Bold.
                static_cast<LanguageFontPreset&>(alt) = preset->Default;
                alt.Language = lang->get<std::string>();
                readStyle(a, alt, name + " for \"" + alt.Language + "\"");
                // A repeated language is kept here, but StyleFor returns the first.
                preset->Alternatives.push_back(std::move(alt));
            }
        }
        result._presets.push_back(std::move(preset));
    }
    return result;
}

}  // namespace MultiLanguage
