#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "shared/MusicType.h"

namespace UITemplate {

// One row of the music player's clip list: the track played for a music type.
struct MusicClip {
    UITemplate::MusicType MusicType = UITemplate::MusicType::Default;
    std::shared_ptr<engine::AudioClip> AudioClip;
};

}  // namespace UITemplate
