#pragma once
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace MultiLanguage {
class MultiLanguageText;
}

namespace UITemplate {

// A translated word of praise ("Amazing!", "Good!", ...), hidden each time its screen
// opens and shown by Show or ShowRandom; the level-clear card's reveal calls ShowRandom
// by an animation event once its stars are in.
class Compliment : public engine::Cloneable<Compliment> {
public:
    enum class Type { None = 0, Amazing = 1, Good = 2, Welldone = 3 };
    static constexpr int TYPE_COUNT = 4;

    static inline Compliment* Instance = nullptr;

    engine::Ref<MultiLanguage::MultiLanguageText> _text;

    void Show(Type type);
    void ShowRandom();
    bool IsAvailable2Show() const { return true; }
    static const char* Name(Type type);

    bool OnAnimationEvent(std::string_view function) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace UITemplate
