/*
 * Shows a praise word by using the name of its Type as the translation id of _text. The id is set
 * before the text's object is activated, and OnEnable hides that object again.
 */
#include "flow/Compliment.h"

#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "localisation/MultiLanguageText.h"

namespace UITemplate {

const char* Compliment::Name(Type type) {
    switch (type) {
        case Type::None:
            return "None";
        case Type::Amazing:
            return "Amazing";
        case Type::Good:
            return "Good";
        case Type::Welldone:
            return "Welldone";
    }
    return "None";
}

void Compliment::Awake() {
    Instance = this;
}

void Compliment::OnDestroy() {
    // A later Awake may have replaced Instance, so only the current holder clears it.
    if (Instance == this) Instance = nullptr;
}

void Compliment::OnEnable() {
    if (_text) _text->Object().SetActive(false);
}

void Compliment::Show(Type type) {
    if (!_text) return;
    _text->SetTranslateId(Name(type));
    _text->Object().SetActive(true);
}

void Compliment::ShowRandom() {
    Show(static_cast<Type>(engine::Random::Range(0, TYPE_COUNT)));
}

bool Compliment::OnAnimationEvent(std::string_view function) {
    if (function != "ShowRandom") return false;
    ShowRandom();
    return true;
}

}  // namespace UITemplate
