#pragma once
#include <filesystem>
#include <string>

namespace engine {

// The per-user folder of saved data, wherever it was chosen (an option, the platform's
// default): everything that reads or writes files there asks Problem first, so that a
// folder another local user made or can write into is never trusted with progress.
class DataFolder {
public:
    // Empty when the folder is safe to use, does not exist yet or is no folder at all
    // (then writing fails on its own); otherwise why not,
    // in words for the player ("... is owned by another user").
    static std::string Problem(const std::filesystem::path& folder);
};

}  // namespace engine
