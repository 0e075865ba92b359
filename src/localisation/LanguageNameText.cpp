/*
 * Writes the current language's display name into the MultiLanguageText on the same object.
 * OnEnable also shows it at once, because a language change raised while the component was
 * disabled never reached Show.
 */
#include "localisation/LanguageNameText.h"

#include "engine/SceneObject.h"
#include "localisation/Languages.h"
#include "localisation/MultiLanguageManager.h"
#include "localisation/MultiLanguageText.h"

namespace MultiLanguage {

void LanguageNameText::OnEnable() {
    MultiLanguageManager::OnLanguageChange.Add<&LanguageNameText::Show>(this);
    Show();
}

void LanguageNameText::OnDisable() {
    MultiLanguageManager::OnLanguageChange.Remove<&LanguageNameText::Show>(this);
}

void LanguageNameText::Show() {
    auto* text = Object().GetComponent<MultiLanguageText>();
    const Language* language = Languages::Get().Find(MultiLanguageManager::CurrentLanguage());
    if (text && language) text->SetText(language->LanguageString);
}

}  // namespace MultiLanguage
