#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace UITemplate {

// The players' clip lists: the clip of the first row whose type field is `type`, else
// `fallback`.
//   FirstClipOfType(_clips, &SoundClip::SoundType, SoundType::Money, _defaultSound)
template <class Row, class Type>
std::shared_ptr<engine::AudioClip> FirstClipOfType(const std::vector<Row>& rows, Type Row::*field, Type type,
                                                   const std::shared_ptr<engine::AudioClip>& fallback) {
    for (const Row& row : rows)
        if (row.*field == type) return row.AudioClip;
    return fallback;
}

}  // namespace UITemplate
