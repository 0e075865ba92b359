#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

// The board's and the level-clear screen's clips. Each is played through the sound hub
// (SoundManager::Play(clip)).
class Sound : public engine::Cloneable<Sound> {
public:
    static inline Sound* Instance = nullptr;

    std::shared_ptr<engine::AudioClip> Star1;
    std::shared_ptr<engine::AudioClip> Star2;
    std::shared_ptr<engine::AudioClip> Star3;
    std::shared_ptr<engine::AudioClip> Slide;
    std::shared_ptr<engine::AudioClip> EndLevel;

protected:
    void Awake() override;
    void OnDestroy() override;
};
