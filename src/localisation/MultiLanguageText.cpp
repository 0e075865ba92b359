/*
 * Keeps a caption in step with the current language, in both wording and style. SetTranslateValue
 * looks up the id and hands the result to SetText, which stores the raw value and shows it through
 * Decorate. ApplyPreset sets font, size and letter case, and decorates the stored raw value again
 * when the case changes. Enabling and language changes run the style step before the text step, so
 * a new translation is decorated in the new case.
 */
#include "localisation/MultiLanguageText.h"

#include "localisation/CaseMapping.h"
#include "localisation/FontStylePresets.h"
#include "localisation/MultiLanguageManager.h"

namespace MultiLanguage {

MultiLanguageText::MultiLanguageText(std::string translateId, std::string_view presetName)
    : _translateId(std::move(translateId)) {
    if (!presetName.empty()) _fontStylePreset = FontStylePresets::Find(presetName);
}

// The event is not copied: a copy starts without listeners.
MultiLanguageText::MultiLanguageText(const MultiLanguageText& other)
    : engine::Cloneable<MultiLanguageText, engine::Text>(other),
      NeedToChangeFont(other.NeedToChangeFont),
      _translateId(other._translateId),
      _fontStylePreset(other._fontStylePreset),
      _additionalSymbols(other._additionalSymbols),
      _caseFormat(other._caseFormat),
      _rawText(other._rawText) {}

void MultiLanguageText::SetTranslateId(std::string id) {
    if (id == _translateId) return;
    _translateId = std::move(id);
    SetTranslateValue();
}

void MultiLanguageText::SetFontStylePreset(std::shared_ptr<const MultiLanguage::FontStylePreset> preset) {
    _fontStylePreset = std::move(preset);
    ApplyPreset(false);
}

void MultiLanguageText::SetFontStylePreset(std::string_view presetName) {
    SetFontStylePreset(FontStylePresets::Find(presetName));
}

void MultiLanguageText::SetText(std::string value) {
    // Emptying bypasses Decorate, so no suffix appears and OnTextChanged is not raised.
    if (value.empty()) {
        _rawText.clear();
        if (text().empty()) return;
        engine::Text::SetText(std::string());
        return;
    }
    // The comparison is with the decorated text. With the suffix "%", writing "50" while "50%" is
    // shown decorates again, while writing "50%" returns here and leaves the raw value "50".
    if (text() == value) return;
    Decorate(value);
    SetVerticesDirty();
    SetLayoutDirty();
}

void MultiLanguageText::Decorate(const std::string& value) {
    // SetFontCharacteristics passes _rawText itself, in which case this self-assignment changes
    // nothing.
    _rawText = value;
    // The call names the base class because the virtual SetText would lead back here. The suffix
    // is joined before the case mapping, so it goes through the mapping as well.
    engine::Text::SetText(CaseMapping::Apply(value + _additionalSymbols, _caseFormat));
    OnTextChanged.Raise();
}

void MultiLanguageText::SetFontCharacteristics(std::string_view language, bool needChangeText) {
    if (!_fontStylePreset) return;
    const LanguageFontPreset& style = _fontStylePreset->StyleFor(language);
    SetFont(style.Font);
    SetFontStyle(style.FontStyle);
    SetFontSize(style.Size);
    SetLineSpacing(style.LineSpacing);
    const MultiLanguage::CaseFormat before = _caseFormat;
    _caseFormat = style.CaseFormat;
    // A new case must show even when the text is not asked to change, or the caption
    // would keep the old style's letters.
    if ((needChangeText || _caseFormat != before) && !_rawText.empty()) Decorate(_rawText);
}

void MultiLanguageText::Awake() {
    engine::Text::Awake();
    SetTranslateValue();
    // This does not ask NeedToChangeFont, so a caption gets its first style even when that flag is
    // off.
    if (_fontStylePreset) SetFontCharacteristics(MultiLanguageManager::CurrentLanguage(), true);
}

void MultiLanguageText::OnEnable() {
    engine::Text::OnEnable();
    MultiLanguageManager::OnLanguageChange.Add<&MultiLanguageText::OnLanguageChange>(this);
    // Language changes raised while disabled were missed, so style and text are brought up to date
    // here.
    ApplyPreset(false);
    SetTranslateValue();
}

void MultiLanguageText::OnDisable() {
    engine::Text::OnDisable();
    MultiLanguageManager::OnLanguageChange.Remove<&MultiLanguageText::OnLanguageChange>(this);
}

void MultiLanguageText::OnLanguageChange() {
    ApplyPreset(false);
    SetTranslateValue();
}

void MultiLanguageText::SetTranslateValue() {
    // Without an id the text was written directly, and a language change must not replace it.
    if (_translateId.empty()) return;
    std::string translation;
    if (MultiLanguageManager::GetTranslateString(_translateId, translation))
        SetText(std::move(translation));
    else if (text().empty())
        SetText(_translateId);  // the ids are English phrases: better than a blank button
}

void MultiLanguageText::ApplyPreset(bool needChangeText) {
    if (_fontStylePreset && NeedToChangeFont)
        SetFontCharacteristics(MultiLanguageManager::CurrentLanguage(), needChangeText);
}

}  // namespace MultiLanguage
