#pragma once
#include "engine/Ref.h"
#include "engine/ui/LayoutElement.h"

namespace MultiLanguage {

class MultiLanguageText;

// A layout element on a translated caption: each time the caption's text changes (a new
// language, a new value) the scene's layout runs again at once, so the row or column the
// caption sits in takes the new text's size before anything measures or draws it; a
// longer German caption widens its row in the same frame.
class MultiLanguageLayoutElement
    : public engine::Cloneable<MultiLanguageLayoutElement, engine::LayoutElement> {
public:
    engine::Ref<MultiLanguageText> _text;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetLayoutDirty();
};

}  // namespace MultiLanguage
