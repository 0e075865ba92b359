#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/ui/Text.h"
#include "localisation/FontStylePreset.h"
#include "shared/CaseFormat.h"

namespace MultiLanguage {

// The text of every translatable caption. It shows the translation of its translate id
// in the current language and follows language changes while enabled; it sets itself in
// the style its font style preset gives for the current language; and it appends a fixed
// suffix to every non-empty text and applies the style's letter case.
//
//   auto* title = obj->AddComponent<MultiLanguageText>("Settings", "Title");  // id, preset
//   auto* score = obj->AddComponent<MultiLanguageText>("", "Number");         // no id
//   score->SetText(std::to_string(moves));   // direct text: suffix and case still apply
//
// All code that writes the text (through this class or through engine::Text) goes
// through SetText, so what is shown is always the decorated form of the last value
// written; the raw value is kept, so a new style or case re-decorates it cleanly.
class MultiLanguageText : public engine::Cloneable<MultiLanguageText, engine::Text> {
public:
    MultiLanguageText() = default;
    // A translate id and the name of a preset in FontStylePresets (empty: none).
    explicit MultiLanguageText(std::string translateId, std::string_view presetName = {});
    MultiLanguageText(const MultiLanguageText& other);

    const std::string& TranslateId() const { return _translateId; }
    // A different id is stored and its translation shown.
    void SetTranslateId(std::string id);

    const std::shared_ptr<const MultiLanguage::FontStylePreset>& FontStylePreset() const {
        return _fontStylePreset;
    }
    // Stores the preset and applies its style for the current language.
    void SetFontStylePreset(std::shared_ptr<const MultiLanguage::FontStylePreset> preset);
    // The preset of that name in FontStylePresets (logged when there is none).
    void SetFontStylePreset(std::string_view presetName);

    // Suffix appended to every non-empty text shown; takes effect with the next text.
    const std::string& AdditionalSymbols() const { return _additionalSymbols; }
    void SetAdditionalSymbols(std::string suffix) { _additionalSymbols = std::move(suffix); }

    MultiLanguage::CaseFormat CaseFormat() const { return _caseFormat; }

    // Writes the text: "" empties it; a value equal to the shown text changes nothing;
    // anything else is shown decorated (value + suffix, in the style's case).
    void SetText(std::string value) override;
    // The last value written, before decoration.
    const std::string& RawText() const { return _rawText; }

    // Applies the preset's style for `language` (a code such as "ja"); with
    // needChangeText the shown text is decorated again. No preset: nothing.
    void SetFontCharacteristics(std::string_view language, bool needChangeText);

    // Whether enabling and language changes re-apply the preset (the language screen
    // clears it so each language button keeps its own language's style).
    bool NeedToChangeFont = true;

    // Raised each time a new text has been decorated and shown.
    engine::Event<> OnTextChanged;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Shows the translation of the id; a missing id leaves the text as it is, except that
    // an empty caption shows the id itself rather than nothing.
    void SetTranslateValue();
    // The preset's style for the current language, when there is a preset and
    // NeedToChangeFont.
    void ApplyPreset(bool needChangeText);

private:
    void OnLanguageChange();
    void Decorate(const std::string& value);

    std::string _translateId;
    std::shared_ptr<const MultiLanguage::FontStylePreset> _fontStylePreset;
    std::string _additionalSymbols;
    MultiLanguage::CaseFormat _caseFormat = MultiLanguage::CaseFormat::Normal;
    std::string _rawText;
};

}  // namespace MultiLanguage
