/*
 * Fills a container with one row per language, copied from a template and set up through its
 * LanguageButton if it has one.
 */
#include "localisation/screens/LanguagesManager.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "localisation/Languages.h"
#include "localisation/screens/LanguageButton.h"

namespace MultiLanguage {

void LanguagesManager::Awake() {
    if (!_languagePrefab || !_languages) {
        engine::Log::Info("LanguagesManager on '" + Object().Name() + "': no button template or container");
        return;
    }
    const Languages& list = _languagesList ? *_languagesList : Languages::Get();
    for (const Language& language : list.LanguageList) {
        engine::SceneObject* row = engine::SceneObject::Instantiate(*_languagePrefab, _languages);
        row->SetName("Language_" + language.LanguageCode);
        row->SetActive(true);
        if (auto* button = row->GetComponent<LanguageButton>()) button->SetLanguage(language);
    }
    // Has to follow the loop, because last place is taken among the children present at that
    // moment: [footer, en, ru] becomes [en, ru, footer].
    if (_languages->ChildCount() > 0) _languages->Child(0)->SetAsLastSibling();
}

}  // namespace MultiLanguage
