#pragma once
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "localisation/Language.h"

namespace engine {
class Image;
}

namespace MultiLanguage {

class MultiLanguageText;

// One entry of the language screen: the language's own name in its own language's font,
// marked and coloured when it is the language in force. Clicking it switches to that
// language and goes back to Settings.
//
//   auto* entry = row->AddComponent<LanguageButton>();
//   entry->_languageText = name;      // a MultiLanguageText with a preset
//   entry->_languageImage = mark;     // shown on the current language only
//   entry->SetLanguage(language);     // LanguagesManager does this for each row
class LanguageButton : public engine::Cloneable<LanguageButton> {
public:
    engine::Ref<MultiLanguageText> _languageText;
    engine::Ref<engine::Image> _languageImage;
    std::string _language;
    engine::Color _activeColor{0, 1, 0, 1};
    engine::Color _notActiveColor{0.5f, 0.5f, 0.5f, 1};

    // Sets the row up for `language`: its code, its name, its own font style, the mark.
    void SetLanguage(const Language& language);
    // The click: switch to this row's language (nothing to load when it is already in
    // force) and return to Settings.
    void SetLanguage();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Highlight();
    void OnLanguageChange();
    void OnClick() { SetLanguage(); }
    bool _wired = false;
};

}  // namespace MultiLanguage
