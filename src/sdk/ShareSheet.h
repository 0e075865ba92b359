#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Event.h"

namespace sdk {

// The platform's share sheet: it takes a text and one image file and lets the player
// send them on. The game hands over and reads no result.
//
// The desktop has none, so this one stands in: it logs the request and raises
// OnShareRequested, which the game's share card shows (copy the text, save the picture,
// open its folder).
class ShareSheet {
public:
    static inline engine::Event<const std::string&, const std::filesystem::path&> OnShareRequested;

    static void Share(const std::string& text, const std::filesystem::path& image);
};

}  // namespace sdk
