#pragma once
#include "engine/Component.h"
#include "shared/AudioClipRef.h"

// The board's and the level-clear screen's clips. Each is played through the sound hub
// (SoundManager::Play(clip)).
class Sound : public engine::Cloneable<Sound> {
public:
    static inline Sound* Instance = nullptr;

    UITemplate::AudioClipRef Star1;
    UITemplate::AudioClipRef Star2;
    UITemplate::AudioClipRef Star3;
    UITemplate::AudioClipRef Slide;
    UITemplate::AudioClipRef EndLevel;

protected:
    void Awake() override;
    void OnDestroy() override;
};
