#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace MultiLanguage {

class Languages;

// The language screen's list: when the screen is first created, one copy of
// `_languagePrefab` (which carries a LanguageButton) per language of `_languagesList`, in
// order, appended to `_languages` and named "Language_<code>"; then the container's first
// child moves to the end, so whatever was authored in the container before the rows
// (a footer, say) ends up after them. The rows live as long as the screen.
class LanguagesManager : public engine::Cloneable<LanguagesManager> {
public:
    std::shared_ptr<const engine::SceneObject> _languagePrefab;
    engine::Ref<engine::SceneObject> _languages;
    // Null: the shipped asset (Languages::Get()).
    const Languages* _languagesList = nullptr;

protected:
    void Awake() override;
};

}  // namespace MultiLanguage
