#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class SceneObject;
}
namespace MultiLanguage {
class MultiLanguageText;
class FontStylePreset;
}  // namespace MultiLanguage

namespace UITemplate {

// The gameplay screen's message panel: shows the translation of "Message <n>", message
// 2 (the first one, "Free the red bar!") in the big style and the others in the default
// style, for MESSAGE_SECONDS of real time. Each time the screen opens it shows the
// message shown last (message 2 at first), except as the pause card's backdrop; Flash
// shows one for a moment without making it the one shown on opening (the hint's "not
// enough coins").
class GameMessages : public engine::Cloneable<GameMessages> {
public:
    static constexpr float MESSAGE_SECONDS = 2.5f;
    static constexpr int FIRST_MESSAGE = 2;

    static inline GameMessages* Instance = nullptr;

    engine::Ref<engine::SceneObject> _messages;
    engine::Ref<MultiLanguage::MultiLanguageText> _text;
    std::shared_ptr<const MultiLanguage::FontStylePreset> _defaultStylePreset;
    std::shared_ptr<const MultiLanguage::FontStylePreset> _bigStylePreset;

    void Show(int index);
    void Flash(int index);
    int CurrentIndex() const { return _currentIndex; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Present(int index);
    engine::Routine HideLater();

    int _currentIndex = -1;
    engine::RoutineHandle hide_;
};

}  // namespace UITemplate
