#pragma once
#include "engine/Component.h"

namespace MultiLanguage {

class MultiLanguageText;

// Shows the name of the language in force (its row of the Languages asset) on the
// translated text of its object, and follows language changes while enabled. A code
// without a row leaves the text as it was.
class LanguageNameText : public engine::Cloneable<LanguageNameText> {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show();
};

}  // namespace MultiLanguage
