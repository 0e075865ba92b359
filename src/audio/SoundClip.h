#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "shared/SoundType.h"

namespace UITemplate {

// One row of the effects player's clip list: the clip played for a sound type.
struct SoundClip {
    UITemplate::SoundType SoundType = UITemplate::SoundType::Button;
    std::shared_ptr<engine::AudioClip> AudioClip;
};

}  // namespace UITemplate
