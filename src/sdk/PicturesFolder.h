#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace sdk {

// The user's pictures folder as the desktop names it (XDG user directories), and copies
// of pictures put there under names of the game's own that never replace a file.
class PicturesFolder {
public:
    PicturesFolder() = delete;

    // XDG_PICTURES_DIR from the environment, else from user-dirs.dirs in the config
    // folder ("$HOME/..." understood), else ~/Pictures; empty without a home.
    static std::filesystem::path Find();
    // Copies `picture` into `folder` (made when missing) as "<stem>-YYYYMMDD-HHMMSS.png",
    // adding "-2", "-3" ... while a file of that name exists; the new file is created
    // exclusively, so nothing is overwritten and no link is followed. The copy's path, or
    // nothing with `error` set.
    static std::optional<std::filesystem::path> SaveCopy(const std::filesystem::path& picture,
                                                         const std::filesystem::path& folder,
                                                         const std::string& stem, std::string& error);
};

}  // namespace sdk
