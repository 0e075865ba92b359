/*
 * Logs a share request, then passes the same text and image path to the event's listeners.
 */
#include "sdk/ShareSheet.h"

#include "engine/Log.h"

namespace sdk {

void ShareSheet::Share(const std::string& text, const std::filesystem::path& image) {
    engine::Log::Info("Share: " + image.string() + "\n" + text);
    OnShareRequested.Raise(text, image);
}

}  // namespace sdk
