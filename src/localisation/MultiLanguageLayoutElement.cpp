/*
 * Runs the scene's layout again when the caption's text changes, and also when this element is
 * enabled or disabled. Awake keeps a _text assigned beforehand; with none on the object either,
 * only enabling and disabling trigger a run.
 */
#include "localisation/MultiLanguageLayoutElement.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/LayoutDriver.h"
#include "localisation/MultiLanguageText.h"

namespace MultiLanguage {

void MultiLanguageLayoutElement::Awake() {
    if (!_text) _text = Object().GetComponent<MultiLanguageText>();
}

void MultiLanguageLayoutElement::OnEnable() {
    SetLayoutDirty();
    if (_text) _text->OnTextChanged.Add<&MultiLanguageLayoutElement::SetLayoutDirty>(this);
}

void MultiLanguageLayoutElement::OnDisable() {
    SetLayoutDirty();
    if (_text) _text->OnTextChanged.Remove<&MultiLanguageLayoutElement::SetLayoutDirty>(this);
}

void MultiLanguageLayoutElement::SetLayoutDirty() {
    if (engine::Scene* scene = GetScene()) engine::LayoutDriver::Run(*scene);
}

}  // namespace MultiLanguage
